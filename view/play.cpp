/* play.cpp -- the terminal player of labirint-view --play.
 *
 * Draws the replay's frames in the terminal's alternate screen, each cell a
 * block of its colour from the palette in pictures.h (24-bit colour, or the
 * nearest of 256 when COLORTERM does not say truecolor), with a status
 * line, a speed line and a line of keys below the maze. A maze that does
 * not fit one cell a character is drawn two rows a character ("▀", the
 * upper row in the foreground colour, the lower in the background), and
 * one that does not fit even so through a window that keeps the current
 * cell in view. Under NO_COLOR the cells are characters only, with one of
 * their own for a walled-off dead end, and a window when the maze does not
 * fit. Each redraw writes only the characters and the status columns that
 * changed since the last, and redraws come at most every FRAME_US, so that
 * a fast replay costs a few bytes a pass. Nothing is ever written in the
 * last column, so no line wraps.
 *
 * What the keys do, how time moves the replay and what the lines say are
 * the player's model (player.cpp), which the web page drives too; this face
 * reads the keys, tells the model the time and draws. The terminal itself
 * (its keys as bytes, its size, Ctrl-Z, the signals, writing) is the
 * terminal layer (terminal.h): the terminal is restored on q, on Ctrl-C
 * (and the other signals that end a program), when it goes away and on
 * Ctrl-Z; after fg the player takes it again, redraws and waits, paused. A
 * resize redraws for the new size; a terminal too small says so and waits
 * until it grows. */

#include "catalogue.h"
#include "driver.h"

#include "cli.h"
#include "signals.h"
#include "terminal.h"
#include "view.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

/* The statuses playing ends with. */
static const int PLAYED_FOUND = ST_OK;
static const int PLAYED_NO_ROUTE = ST_FAILED;
static const int PLAY_REFUSED = ST_ERROR;

constexpr std::uint64_t FRAME_US = 40000;  /* redraws at most 25 times a second */
constexpr std::uint64_t IDLE_US = 250000;  /* the wait for a key when nothing plays */
constexpr std::uint32_t STATUS_ROWS = 3;   /* the status, the speed and the keys */
constexpr std::uint32_t WHERE_ROWS = 1;    /* and, with room, where the search is */
constexpr std::uint32_t VIEW_MIN = 10;     /* the narrowest window onto the maze */
constexpr std::uint32_t VIEW_MIN_ROWS = 3; /* and the lowest, in lines */

/* A cell looks as its shade (t_shade, pictures.h) says, a character's background; these are
 * the terminal's own inks a character can take besides: its default colours, and the glyph's
 * colour drawn on a shade. */
enum : std::uint8_t {
    INK_DEFAULT = SHADES, /* the terminal's own */
    INK_BLACK,            /* a glyph on a light cell */
    INK_WHITE,            /* and on a dark one */
    INK_COLOURS,
    INK_ANY = 0xFE,    /* a foreground nothing shows: a blank cell */
    INK_UNKNOWN = 0xFF /* not known: the next character sets it */
};

/* NO_COLOR: the character of a walled-off dead end, which the grid holds as a wall. */
static const char GLYPH_DEAD = 'x';
/* A character cell drawn as "▀": two rows of the maze. */
static const char GLYPH_HALF = '\x01';

/* Return whether TERM says the terminal understands no control sequences. */
static bool isDumb()
{
    const char *term = std::getenv("TERM");
    return term != nullptr && std::strcmp(term, "dumb") == 0;
}

/* ---- colours ---- */

/* The SGR parameters that set each colour, by shade or INK_: foreground and background. */
struct t_palette {
    std::string fg[INK_COLOURS];
    std::string bg[INK_COLOURS];
    std::uint8_t contrast[SHADES]; /* the glyph's colour on each shade */
};

/* Return the value of hex digit c. */
static int HexDigit(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

/* Read colour "#rrggbb" into rgb. */
static void ReadColour(const char *colour, int rgb[3])
{
    for (int i = 0; i < 3; i++)
        rgb[i] = HexDigit(colour[1 + 2 * i]) * 16 + HexDigit(colour[2 + 2 * i]);
}

/* Return the SGR parameters for colour "#rrggbb" after base ("38" or "48"):
 * 24-bit, or the nearest of the 256 colours' cube and greys. */
static std::string Sgr(const char *base, const char *colour, bool truecolor)
{
    int rgb[3];
    ReadColour(colour, rgb);
    if (truecolor)
        return std::string(base) + ";2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) +
               ";" + std::to_string(rgb[2]);
    static const int LEVELS[6] = {0, 95, 135, 175, 215, 255};
    int best = 16;
    long bestDistance = -1;
    for (int n = 16; n < 256; n++) {
        int c[3];
        if (n < 232) {
            c[0] = LEVELS[(n - 16) / 36];
            c[1] = LEVELS[(n - 16) / 6 % 6];
            c[2] = LEVELS[(n - 16) % 6];
        } else {
            c[0] = c[1] = c[2] = 8 + 10 * (n - 232);
        }
        long distance = 0;
        for (int i = 0; i < 3; i++)
            distance += long{rgb[i] - c[i]} * (rgb[i] - c[i]);
        if (bestDistance < 0 || distance < bestDistance) {
            best = n;
            bestDistance = distance;
        }
    }
    return std::string(base) + ";5;" + std::to_string(best);
}

/* Fill the palette from pictures.h's colours; truecolor picks 24-bit SGR. */
static void MakePalette(t_palette *palette, bool truecolor)
{
    for (int s = 0; s < SHADES; s++) {
        const char *colour = SHADE_COLOURS[s];
        palette->fg[s] = Sgr("38", colour, truecolor);
        palette->bg[s] = Sgr("48", colour, truecolor);
        int rgb[3];
        ReadColour(colour, rgb);
        const int luma = 299 * rgb[0] + 587 * rgb[1] + 114 * rgb[2]; /* Rec. 601, times 1000 */
        palette->contrast[s] = luma > 128000 ? INK_BLACK : INK_WHITE;
    }
    palette->fg[INK_DEFAULT] = "39";
    palette->bg[INK_DEFAULT] = "49";
    palette->fg[INK_BLACK] = Sgr("38", "#000000", truecolor);
    palette->bg[INK_BLACK] = Sgr("48", "#000000", truecolor);
    palette->fg[INK_WHITE] = Sgr("38", "#ffffff", truecolor);
    palette->bg[INK_WHITE] = Sgr("48", "#ffffff", truecolor);
}

/* ---- the screen ---- */

/* A character cell as the player drew it. */
struct t_cell {
    char glyph;      /* the maze's byte, '@', GLYPH_HALF, ' '; 0 when not known */
    std::uint8_t fg; /* its colours, a shade or INK_ */
    std::uint8_t bg;
};

/* Return whether two character cells look the same (a blank one shows no foreground). */
static bool isSameCell(const t_cell &a, const t_cell &b)
{
    return a.glyph == b.glyph && a.bg == b.bg &&
           (a.fg == b.fg || a.fg == INK_ANY || b.fg == INK_ANY);
}

/* How the maze fits the terminal. */
struct t_fit {
    bool fits;           /* false: too small, the player says so and waits */
    bool half;           /* two rows of the maze a character line */
    std::uint32_t viewW; /* the window onto the maze, in cells */
    std::uint32_t viewH;
    std::uint32_t lines;    /* the character lines it takes */
    bool where;             /* a line says where the search's cell is, and the window */
    std::uint32_t ox, oy;   /* its top-left cell */
    std::uint32_t needCols; /* the least terminal that plays */
    std::uint32_t needRows;
};

/* What the terminal shows, as far as the player wrote it. */
struct t_screen {
    bool colour;                     /* whether to draw in colour */
    t_palette palette;               /* and in which */
    std::uint32_t cols, rows;        /* the terminal's size */
    t_fit layout;                    /* how the maze fits it */
    std::vector<t_cell> cells;       /* the maze's lines, layout.viewW a line */
    std::vector<std::string> status; /* the status line, a code point a column */
    std::vector<std::string> where;  /* the line of where the search is */
    std::vector<std::string> speed;  /* the speed line */
    std::vector<std::string> keys;   /* the keys */
    std::uint32_t x, y;              /* the cursor, from 0 */
    std::uint8_t fg, bg;             /* the colours set, INK_UNKNOWN when not known */
    std::string out;                 /* bytes to write */
};

/* Return how many lines n rows of the maze take, two a line when half. */
static std::uint32_t LinesOf(std::uint32_t n, bool half)
{
    return half ? (n + 1) / 2 : n;
}

/* Lay the maze out on a terminal of cols by rows: one cell a character
 * when it fits, else (in colour) two rows a character, else a window of
 * the terminal's size; the shortest status (countWidth) must fit too.
 * In half blocks or through a window, where the search's single cell is
 * hard to find, a line more says where it is, when there is a row for it. */
static t_fit FitMaze(std::uint32_t cols, std::uint32_t rows, const t_replay &replay, bool colour,
                     std::uint32_t countWidth)
{
    t_fit l{};
    const std::uint32_t w = std::max<std::uint32_t>(replay.width, 1);
    const std::uint32_t h = std::max<std::uint32_t>(replay.height, 1);
    /* A column to spare (no line wraps) and the three status lines. */
    l.needCols = std::max(std::min(w, VIEW_MIN), countWidth) + 1;
    l.needRows = std::min(LinesOf(h, colour), VIEW_MIN_ROWS) + STATUS_ROWS;
    l.fits = cols >= l.needCols && rows >= l.needRows;
    if (!l.fits)
        return l;
    const std::uint32_t width = cols - 1;
    std::uint32_t height = rows - STATUS_ROWS;
    l.where = (w > width || h > height) && rows >= l.needRows + WHERE_ROWS;
    if (l.where)
        height -= WHERE_ROWS;
    l.half = colour && (h > height);
    l.viewW = std::min(w, width);
    l.viewH = std::min(h, l.half ? 2 * height : height);
    l.lines = LinesOf(l.viewH, l.half);
    return l;
}

/* Move a window of view cells from *o along size cells so that cell c is
 * at least a quarter of it from its edges: centred on c when it was not. */
static void Follow(std::uint32_t *o, std::uint32_t view, std::uint32_t size, std::uint32_t c)
{
    if (view >= size) {
        *o = 0;
        return;
    }
    *o = std::min(*o, size - view); /* a window grown past the maze's end */
    const std::uint32_t margin = view / 4;
    if (c >= *o + margin && c < *o + view - margin)
        return;
    *o = c > view / 2 ? std::min(c - view / 2, size - view) : 0;
}

/* Move the window onto the maze so that cell at stays in view. */
static void KeepInView(t_fit *l, const t_replay &replay, t_pos at)
{
    Follow(&l->ox, l->viewW, replay.width, at.x);
    Follow(&l->oy, l->viewH, replay.height, at.y);
}

/* Move the cursor to column x of row y, by the shortest sequence. */
static void MoveTo(t_screen *screen, std::uint32_t x, std::uint32_t y)
{
    if (x == screen->x && y == screen->y)
        return;
    if (y == screen->y && x > screen->x)
        screen->out += "\x1b[" + std::to_string(x - screen->x) + "C";
    else if (y == screen->y)
        screen->out += "\x1b[" + std::to_string(screen->x - x) + "D";
    else
        screen->out += "\x1b[" + std::to_string(y + 1) + ";" + std::to_string(x + 1) + "H";
    screen->x = x;
    screen->y = y;
}

/* Set the colours for the next character, writing only what changes. */
static void SetColours(t_screen *screen, std::uint8_t fg, std::uint8_t bg)
{
    const bool fgChanges = fg != INK_ANY && fg != screen->fg;
    const bool bgChanges = bg != screen->bg;
    if (!fgChanges && !bgChanges)
        return;
    if (fg == INK_DEFAULT && bg == INK_DEFAULT) {
        screen->out += "\x1b[m"; /* both the terminal's own: the shortest reset */
        screen->fg = fg;
        screen->bg = bg;
        return;
    }
    screen->out += "\x1b[";
    if (fgChanges)
        screen->out += screen->palette.fg[fg];
    if (fgChanges && bgChanges)
        screen->out += ';';
    if (bgChanges)
        screen->out += screen->palette.bg[bg];
    screen->out += 'm';
    if (fgChanges)
        screen->fg = fg;
    screen->bg = bg;
}

/* Split UTF-8 text into its code points, one a column. */
static std::vector<std::string> Columns(const std::string &text)
{
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80)
            n++;
        columns.push_back(text.substr(i, n));
        i += n;
    }
    return columns;
}

/* Return the first of the wordings, fullest first, that fits the width
 * but the last column; none fits: nothing. No wording is ever cut. */
static std::vector<std::string> Fit(std::uint32_t cols, const std::vector<std::string> &wordings)
{
    for (const std::string &w : wordings) {
        std::vector<std::string> columns = Columns(w);
        if (columns.size() < cols)
            return columns;
    }
    return {};
}

/* Draw a line of text at row, writing only the columns that differ from
 * what the row shows (shown), and clearing what is left of a longer one. */
static void DrawLine(t_screen *screen, std::uint32_t row, const std::vector<std::string> &line,
                     std::vector<std::string> *shown)
{
    if (line == *shown)
        return;
    if (screen->colour)
        SetColours(screen, INK_DEFAULT, INK_DEFAULT);
    for (std::size_t c = 0; c < line.size(); c++) {
        if (c < shown->size() && (*shown)[c] == line[c])
            continue;
        MoveTo(screen, static_cast<std::uint32_t>(c), row);
        screen->out += line[c];
        screen->x++;
    }
    if (line.size() < shown->size()) {
        MoveTo(screen, static_cast<std::uint32_t>(line.size()), row);
        screen->out += "\x1b[K";
    }
    *shown = line;
}

/* Return the character cell for maze cell x, y of frame (with, in half
 * mode, the cell below it). */
static t_cell ScreenCellOf(const t_screen &screen, const t_replay &replay, const t_frame &frame,
                           std::uint32_t x, std::uint32_t y)
{
    const std::size_t i = std::size_t{y} * MAX + x;
    const auto shade = static_cast<std::uint8_t>(frame.shades[i]);
    if (screen.layout.half) {
        const std::uint8_t below = y + 1 < replay.height
                                       ? static_cast<std::uint8_t>(frame.shades[i + MAX])
                                       : static_cast<std::uint8_t>(INK_DEFAULT);
        if (below == shade)
            return t_cell{' ', INK_ANY, shade};
        return t_cell{GLYPH_HALF, shade, below};
    }
    char glyph = frame.cells[i];
    if (x == frame.current.x && y == frame.current.y)
        glyph = '@';
    else if (shade == SHADE_DEAD && !screen.colour)
        glyph = GLYPH_DEAD;
    else if (x == replay.start.x && y == replay.start.y)
        glyph = CH_START; /* the grid has it "*" from pass 1 on: the start keeps its mark */
    if (!screen.colour)
        return t_cell{glyph, INK_DEFAULT, INK_DEFAULT};
    return t_cell{glyph, screen.palette.contrast[shade], shade};
}

/* Draw the maze's window: the character cells that changed. */
static void DrawMaze(t_screen *screen, const t_replay &replay, const t_frame &frame)
{
    const t_fit &l = screen->layout;
    const std::uint32_t step = l.half ? 2 : 1;
    for (std::uint32_t line = 0; line < l.lines; line++)
        for (std::uint32_t sx = 0; sx < l.viewW; sx++) {
            const t_cell cell = ScreenCellOf(*screen, replay, frame, l.ox + sx, l.oy + line * step);
            t_cell &shown = screen->cells[std::size_t{line} * l.viewW + sx];
            if (shown.glyph != 0 && isSameCell(shown, cell))
                continue;
            MoveTo(screen, sx, line);
            if (screen->colour)
                SetColours(screen, cell.fg, cell.bg);
            if (cell.glyph == GLYPH_HALF)
                screen->out += "▀";
            else
                AppendGlyph(&screen->out, cell.glyph);
            screen->x++;
            shown = cell;
        }
}

/* Forget what the screen shows, take layout for it, and clear it. */
static void ClearScreen(t_screen *screen, const t_fit &layout)
{
    screen->layout = layout;
    screen->cells.assign(std::size_t{layout.viewW} * layout.lines,
                         t_cell{0, INK_UNKNOWN, INK_UNKNOWN});
    screen->status.clear();
    screen->where.clear();
    screen->speed.clear();
    screen->keys.clear();
    screen->out += "\x1b[0m\x1b[H\x1b[2J";
    screen->x = 0;
    screen->y = 0;
    screen->fg = INK_DEFAULT;
    screen->bg = INK_DEFAULT;
}

/* Draw the status lines of replay i at frame, each in the longest wording that fits. */
static void DrawStatus(t_screen *screen, const t_player &player, std::size_t i,
                       const t_frame &frame)
{
    const t_fit &l = screen->layout;
    t_shown shown;
    shown.x = l.ox;
    shown.y = l.oy;
    shown.width = l.viewW;
    shown.height = l.viewH;
    t_player_says says;
    PlayerSays(player, i, frame, shown, &says);
    std::uint32_t row = l.lines;
    DrawLine(screen, row++, Fit(screen->cols, says.status), &screen->status);
    if (l.where)
        DrawLine(screen, row++, Fit(screen->cols, says.where), &screen->where);
    DrawLine(screen, row++, Fit(screen->cols, says.speed), &screen->speed);
    DrawLine(screen, row, Fit(screen->cols, says.keys), &screen->keys);
}

/* Say on the screen that it is too small, in the longest wording that fits. */
static void DrawTooSmall(t_screen *screen)
{
    const t_fit &l = screen->layout;
    const std::string needCols = std::to_string(l.needCols);
    const std::string needRows = std::to_string(l.needRows);
    std::vector<std::string> line =
        Fit(screen->cols,
            {Fill(MSG_TOO_SMALL,
                  {needCols, needRows, std::to_string(screen->cols), std::to_string(screen->rows)}),
             Fill(MSG_TOO_SMALL_MID, {needCols, needRows}),
             Fill(MSG_TOO_SMALL_SHORT, {needCols, needRows}), Say(MSG_TOO_SMALL_WORD)});
    if (screen->rows > 0)
        DrawLine(screen, 0, line, &screen->status);
}
/* ---- the player ---- */

/* Lay the screen out anew for the terminal's size and clear it. */
static void Relayout(t_screen *screen, const t_replay &replay)
{
    std::uint32_t cols = screen->cols;
    std::uint32_t rows = screen->rows;
    if (MeasureTerminal(STANDARD_OUTPUT, &cols, &rows)) {
        screen->cols = cols;
        screen->rows = rows;
    }
    const auto countWidth = static_cast<std::uint32_t>(2 * std::to_string(replay.last).size() + 1);
    t_fit layout = FitMaze(screen->cols, screen->rows, replay, screen->colour, countWidth);
    layout.ox = screen->layout.ox;
    layout.oy = screen->layout.oy;
    ClearScreen(screen, layout);
}

/* Return the time on the steady clock, in microseconds from any fixed start. */
static std::uint64_t NowUs()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

/* Draw what the player shows now: the frame of its pass and the status lines, or that the
 * terminal is too small. Returns false when the terminal is gone. */
static bool Draw(t_screen *screen, const t_player &player, t_frame *frame)
{
    const t_replay &replay = player.replays[0];
    if (screen->layout.fits) {
        MakeFrame(replay, PassOf(player, 0), frame);
        KeepInView(&screen->layout, replay, frame->current);
        DrawMaze(screen, replay, *frame);
        DrawStatus(screen, player, 0, *frame);
    } else {
        DrawTooSmall(screen);
    }
    const bool alive = WriteTerminal(screen->out);
    screen->out.clear();
    return alive;
}

/* Play until q, a signal or a closed terminal. */
static void Play(t_screen *screen, t_player *player)
{
    t_key_bytes input;
    t_frame frame;
    std::uint64_t ticked = NowUs();          /* when the player was last told the time */
    std::uint64_t drawn = ticked - FRAME_US; /* when the screen was last drawn */
    bool dirty = true;                       /* it shows less than the player: draw */
    bool alive = true;

    while (alive && !isStopped()) {
        const std::uint64_t now = NowUs();
        std::uint64_t sinceDrawn = now - drawn;
        if (dirty && (!player->playing || sinceDrawn >= FRAME_US)) {
            alive = Draw(screen, *player, &frame);
            dirty = false;
            drawn = now;
            sinceDrawn = 0;
        }

        /* Wait for a redraw that is due, the next pass, an ESC's sequence or a key. */
        const std::uint64_t frameLeft = FRAME_US - std::min(FRAME_US, sinceDrawn);
        std::uint64_t wait = IDLE_US;
        if (dirty) {
            wait = frameLeft;
        } else if (player->playing) {
            const std::uint64_t next = NextPassUs(*player);
            const std::uint64_t since = now - ticked;
            wait = std::max(next > since ? next - since : 0, frameLeft);
        }
        wait = std::min(wait, KeyWaitUs(input, now));
        std::string bytes;
        t_terminal_events events;
        alive = alive && ReadTerminal(wait, &bytes, &events);

        const std::uint64_t later = NowUs();
        /* After fg: paused on the pass it was stopped on, the time stopped not played. */
        unsigned changed =
            events.resumed ? PausePlayer(player) : TickPlayer(player, later - ticked);
        ticked = later;
        if (events.resumed || events.resized) {
            Relayout(screen, player->replays[0]);
            dirty = true;
        }
        std::vector<t_key> keys;
        DecodeKeys(&input, bytes, later, &keys);
        for (const t_key key : keys) {
            changed |= PressKey(player, key);
            if ((changed & PLAYER_QUITS) != 0)
                return;
        }
        dirty = dirty || changed != 0;
    }
}

int PlayReplay(t_replay replay, std::uint64_t passUs)
{
    CatchStops(STOPS_SCREEN);
    const bool ownKeys = isDashName(replay.name);
    /* A dumb terminal is still a terminal: it is told apart from none. */
    const bool dumb =
        isDumb() && isTerminal(STANDARD_OUTPUT) && (ownKeys || isTerminal(STANDARD_INPUT));
    const int opened = isDumb() ? TERMINAL_NONE : OpenTerminal(ownKeys);
    if (opened != TERMINAL_OPEN) {
        Complain(dumb                         ? Say(MSG_DUMB)
                 : opened == TERMINAL_NO_VT   ? Say(MSG_NO_VT)
                 : opened == TERMINAL_NO_KEYS ? Say(MSG_NO_KEYS)
                                              : Say(MSG_NOT_TERMINAL));
        EndAsStopped();
        return PLAY_REFUSED;
    }
    t_screen screen;
    const char *noColour = std::getenv("NO_COLOR");
    screen.colour = noColour == nullptr || *noColour == '\0';
    const char *colourTerm = std::getenv("COLORTERM");
    const bool truecolor = colourTerm != nullptr && (std::strcmp(colourTerm, "truecolor") == 0 ||
                                                     std::strcmp(colourTerm, "24bit") == 0);
    MakePalette(&screen.palette, truecolor);
    screen.layout = t_fit{};

    t_player player;
    player.replays.push_back(std::move(replay));
    StartPlayer(&player, passUs, true);
    Relayout(&screen, player.replays[0]);
    Play(&screen, &player);
    CloseTerminal();
    EndAsStopped(); /* a signal's default, where there is one to raise */
    if (isStopped())
        return StoppedStatus(); /* Windows: Ctrl-C's 130 */
    return player.replays[0].found ? PLAYED_FOUND : PLAYED_NO_ROUTE;
}
