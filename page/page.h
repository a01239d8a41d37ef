/* page.h -- the web page's own model, free of I/O, which web/api.cpp
 * exports: the maze the page edits (walls drawn and wiped, the ends dragged,
 * steps undone and done again, on the maze's text, loaded by the solver's
 * loader) and the page's own words. What the page shares with labirint-view
 * (the checker, the replays, the player) is view.h's. */

#ifndef PAGE_H
#define PAGE_H

#include "catalogue.h"
#include "grid.h"
#include "labirint.h"
#include "view.h"

#include <cstddef>
#include <string>
#include <vector>

/* ---- the editor (editor.cpp) ----
 *
 * The maze the web page edits, as its text, with the steps to undo and to do
 * again. Each function that edits returns whether the maze changed. */

/* What a stroke of the pointer drags: walls drawn or wiped, the start, or a finish. */
enum t_drag { DRAG_WALL, DRAG_START, DRAG_FINISH };

struct t_editor {
    std::string text;              /* the maze file: the rows of the file opened, as edited */
    t_loaded maze;                 /* it as loaded */
    bool has = false;              /* whether a maze is open */
    std::vector<std::string> undo; /* the texts each step replaced, the last step's last */
    std::vector<std::string> redo; /* the texts undone, the last undone last */
    bool stroke = false;           /* whether a stroke is under way: its edits are one step */
    bool stepped = false;          /* whether the stroke has changed the maze yet */
    t_drag dragging = DRAG_WALL;   /* what the stroke drags */
    char put = CH_BLOCK;           /* a stroke of walls: the byte it puts, "#" or " " */
    t_pos from;                    /* a finish dragged: where it is */
};

/* Open text as the maze, one step: false, changing nothing, when it does not load. */
bool OpenMaze(t_editor *editor, const std::string &text);
/* Undo the last step. */
bool UndoEdit(t_editor *editor);
/* Do the last step undone again. */
bool RedoEdit(t_editor *editor);
/* Return whether p is the start: the ">" the loader took. */
bool isStartAt(const t_editor &editor, t_pos p);
/* Begin a stroke at p: on the start or a finish it drags that end; elsewhere it wipes a wall
 * at p or draws one there, and goes on doing the same. */
bool StartStroke(t_editor *editor, t_pos p);
/* Go on with the stroke at p: an end moves to p when p is free; a wall is drawn or wiped at p
 * unless p is an end. */
bool StrokeTo(t_editor *editor, t_pos p);
/* End the stroke. */
void EndStroke(t_editor *editor);
/* Wipe the wall at p, or draw one there, unless p is an end. */
bool ToggleWall(t_editor *editor, t_pos p);
/* Put the start at p, a free cell. */
bool PlaceStart(t_editor *editor, t_pos p);
/* Put the finish nearest to p (or a new one, when there is none) at p, a free cell. */
bool PlaceFinish(t_editor *editor, t_pos p);

/* ---- the page's own words (words.cpp) ---- */

/* A text the web page shows, by the name its HTML gives the place it shows it in. */
struct t_page_word {
    const char *name;
    t_msg text; /* the catalogue's text */
    t_key key;  /* the key it names, K_NONE for none */
};
extern const t_page_word PAGE_WORDS[];
extern const std::size_t PAGE_WORD_COUNT;
/* Return the page's text for word in the language, its facts filled in; the page fills in the
 * "{}" left in it. */
std::string PageText(const t_page_word &word);

#endif
