/* russian.cpp -- the catalogue in Russian: every text by name, and the rules of the language
 * (plural forms, lists, numbers, words kept with the next one). */

#include "catalogue.h"

namespace
{

// Supplies the Russian wording and grammar as constant data for catalogue.cpp to read. Say uses a
// t_msg as the index into TEXTS, Counted calls RussianForm through a pointer, and NumberWord reads
// NUMBER_WORDS; RUSSIAN ties them together and is the only name visible outside. A new text needs
// its name in t_msg and its row here at the same position. The "{}" of a sentence are filled from
// left to right, so their number and order are an agreement with the callers. Texts meant for
// Counted list their forms between bars in RussianForm's order, as MSG_SEARCHES_COUNTED does.
constexpr t_text TEXTS[] = {
    /* ---- the command line, every program's (cli/cli.cpp) ---- */
    {MSG_UNKNOWN, "неизвестный параметр: {}"},
    {MSG_UNKNOWN_NEAR, "неизвестный параметр: {}; может быть, {}?"},
    {MSG_TAKES_NO_VALUE, "{} не принимает значения: {}"},
    {MSG_NO_VALUE, "после {} нужно {}"},
    {MSG_GIVEN_TWICE, "{} указан дважды"},
    {MSG_EXTRA, "лишний аргумент: {}"},
    {MSG_ALONE, "{} только вместе с {}"},
    {MSG_HINT, "справка: {} --help"},
    {MSG_HELP_FAILED, "справка не выведена: ошибка записи"},
    {MSG_VERSION_FAILED, "версия не выведена: ошибка записи"},
    {MSG_NOT_FOUND, "такого файла нет"},
    {MSG_NO_FOLDER, "папки {} нет"},
    {MSG_IS_FOLDER, "это папка"},
    {MSG_MAY_NOT_READ, "нет прав на чтение"},
    {MSG_MAY_NOT_WRITE, "нет прав на запись"},
    {MSG_WRITE_FAILED, "ошибка записи"},
    {MSG_NO_DESCRIPTOR, "такого дескриптора у программы нет"},
    {MSG_IN_USE, "файл занят другой программой"},
    {MSG_NAME_NOT_ALLOWED, "такое имя файла в Windows недопустимо"},
    {MSG_VALUE_FILE, "имя файла"},
    {MSG_VALUE_PASS, "число, номер прохода"},
    {MSG_VALUE_MS, "число миллисекунд"},
    {MSG_VALUE_NUMBER, "число"},
    {MSG_VALUE_ALGORITHM, "имя алгоритма"},
    {MSG_VALUE_SIZE, "указать размер ШxВ"},
    {MSG_VALUE_METRIC, "название меры"},
    {MSG_VALUE_FIELDS, "список полей через запятую"},
    {MSG_VALUE_PIXELS, "число пикселей"},

    /* ---- why a maze did not load (view/misfit.cpp) ---- */
    {MSG_MAZE_STDIN, "лабиринт со стандартного ввода не загружен: {}"},
    {MSG_TOO_WIDE, "строка {} шире {} клеток"},
    {MSG_TOO_TALL, "больше {} строк: строка {} уже за краем поля"},
    {MSG_NOT_READ, "ошибка чтения"},
    {MSG_NOT_LOADED, "не прочитался или больше {} на {}"},

    /* ---- labirint-view's verdict on a route (view/draw.cpp) ---- */
    {MSG_VALID, "Маршрут верен: {}"},
    {MSG_INVALID, "Маршрут неверен: {}; {}"},
    {MSG_AT_LINE, "строка {}: {}"},
    {MSG_LENGTH, "длина {}, кратчайший маршрут {}"},
    {MSG_LENGTH_NO_SHORTEST, "длина {}, кратчайшего маршрута нет"},
    {MSG_FORMAT, "ожидались два числа без знака через один пробел"},
    {MSG_TOO_BIG, "число больше {}"},
    {MSG_OUTSIDE, "клетка {} вне поля {} на {}"},
    {MSG_START, "клетка {} — это старт"},
    {MSG_NOT_FREE, "клетка {} не свободна"},
    {MSG_TWICE, "клетка {} уже была в строке {}"},
    {MSG_APART_ABOVE, "клетка {} не рядом с клеткой строки {}"},
    {MSG_APART_START, "клетка {} не рядом со стартом {}"},
    {MSG_NO_STOP, "рядом с клеткой {} нет свободной клетки у финиша"},
    {MSG_EMPTY_NO_STOP,
     "маршрут пуст, а старт {} не у финиша, и рядом с ним нет свободной клетки у финиша"},
    {MSG_NO_START, "Старта «>» в лабиринте нет: поиск начинается с клетки {}"},
    {MSG_NO_FINISH, "Финиша «<» в лабиринте нет: маршрута к нему быть не может"},
    {MSG_STARTS, "Стартов «>» в лабиринте: {}; поиск начинается с последнего, с клетки {}"},

    /* ---- labirint-view --stats (view/stats.cpp) ---- */
    {MSG_STATS_SIZE, "Строк: {}, ширина: {}, старт: {}"},
    {MSG_CELLS, "Свободных клеток: {} (достижимых {}, недостижимых {})"},
    {MSG_GRAPH, "Узлов: {} (старт и свободные клетки), тупиков: {}, развилок: {}, циклов: {}"},
    {MSG_SHORTEST, "Кратчайший маршрут: {}"},
    {MSG_HEAD, "поиск          маршрут  просмотрено  кратчайший"},
    {MSG_NO, "нет"},
    {MSG_YES, "да"},
    {MSG_MAP_TITLE, "Карта расстояний от старта {} в шагах: дальше всех {}, до "
                    "клетки у финиша {}; кратчайший маршрут, строк: {}"},
    {MSG_MAP_TITLE_NONE,
     "Карта расстояний от старта {} в шагах: дальше всех {}; кратчайшего маршрута нет"},
    {MSG_MAP_ROUTE, "Кратчайший маршрут, строк: {} (шагов до клетки у финиша: {})"},
    {MSG_MAP_NO_ROUTE, "Кратчайшего маршрута нет"},
    {MSG_MAP_FAR, "Дальше всех от старта, шагов: {}"},
    {MSG_MAP_SCALE, "Шкала расстояний от старта, шагов: слева 0, справа {}"},

    /* ---- the replays (view/replay.cpp) ---- */
    {MSG_NO_ROUTE_FOUND, "Маршрута нет"},
    {MSG_WALL_GAVE_UP, "Маршрут не найден: обход пошёл по кругу"},
    {MSG_WALL_NOWHERE, "Маршрут не найден: шагнуть некуда"},
    {MSG_LAST_PASS, "{}. {}"},
    {MSG_COUNTER_PASS, "Проход"},
    {MSG_COUNTER_STEP, "Шаг"},

    /* ---- what labirint-view shows of each search (view/searches.cpp) ---- */
    {MSG_DFS_WORDS, "поиск в глубину, как у labirint"},
    {MSG_BFS_WORDS, "поиск в ширину, который находит кратчайший маршрут"},
    {MSG_ASTAR_WORDS, "A*"},
    {MSG_WALL_WORDS, "обход по левой стене"},
    {MSG_GREEDY_WORDS, "жадный поиск к ближнему финишу"},
    {MSG_DFS_PASS, "Проход {} из {}: глубина {}, отгорожено тупиков: {}"},
    {MSG_BFS_STEP, "Шаг {} из {}: в очереди {}, пройдено клеток: {}"},
    {MSG_ASTAR_STEP, "Шаг {} из {}: в очереди {}, пройдено клеток: {}"},
    {MSG_WALL_STEP, "Шаг {} из {}: на пути клеток: {}"},
    {MSG_GREEDY_STEP, "Шаг {} из {}: в очереди {}, пройдено клеток: {}"},
    {MSG_DFS_FOUND, "Маршрут найден, длина {}"},
    {MSG_BFS_FOUND, "Кратчайший маршрут найден, длина {}"},
    {MSG_ASTAR_FOUND, "Маршрут найден, длина {}"},
    {MSG_WALL_FOUND, "Маршрут найден, длина {}"},
    {MSG_GREEDY_FOUND, "Маршрут найден, длина {}"},
    {MSG_HEAD_DFS, "Поиск в глубину по лабиринту {}, проходов: {}"},
    {MSG_HEAD_BFS, "Поиск в ширину по лабиринту {}, шагов: {}"},
    {MSG_HEAD_ASTAR, "Поиск A* по лабиринту {}, шагов: {}"},
    {MSG_HEAD_WALL, "Обход по левой стене по лабиринту {}, шагов: {}"},
    {MSG_HEAD_GREEDY, "Жадный поиск по лабиринту {}, шагов: {}"},
    {MSG_STATS_DFS, "{}: проходов {}, отгорожено тупиков {}, {}"},
    {MSG_STATS_REACHED, "финиш достигнут"},
    {MSG_STATS_RAN_OUT, "маршрут не найден"},
    {MSG_STATS_WALL, "{}: левая рука на стене, начинает лицом вверх{}"},
    {MSG_STATS_GAVE_UP, "; сдался после {} шагов: пошёл по кругу"},
    {MSG_STATS_NOWHERE, "; сдался: шагнуть некуда"},

    /* ---- the player's status lines (view/player.cpp) ---- */
    {MSG_WHERE, "Клетка поиска: строка {}, столбец {}"},
    {MSG_WHERE_MID, "клетка {} {}"},
    {MSG_WHERE_SHORT, "{} {}"},
    {MSG_SHOWN, "{} · видны строки {}–{} из {}, столбцы {}–{} из {}"},
    {MSG_SHOWN_MID, "{} · строки {}–{} из {}, столбцы {}–{} из {}"},
    {MSG_SHOWN_LESS, "{} · строки {}–{}, столбцы {}–{}"},
    {MSG_SHOWN_SHORT, "{} · {}–{}, {}–{}"},
    {MSG_PLAYER_COUNT, "{}/{}"},
    {MSG_SPEED_SHORT, "{} мс"},
    {MSG_PAUSED_SHORT, "{} мс · пауза"},
    {MSG_LENGTH_SHORT, "длина {}"},
    {MSG_NONE_SHORT, "маршрута нет"},
    {MSG_NO_START_SHORT, "старта «>» нет, поиск с {}"},
    {MSG_STARTS_SHORT, "стартов «>»: {}, поиск с {}"},
    {MSG_NO_FINISH_SHORT, "финиша «<» нет"},
    {MSG_WITH_ENDS, "{} · {}"},
    {MSG_PLAYER_PASS, "Проход {} из {}"},
    {MSG_SPEED_PASS, "Скорость: {} мс на проход"},
    {MSG_PAUSED_PASS, "Скорость: {} мс на проход · пауза"},
    {MSG_RESULT_PASS, "{} · скорость: {} мс на проход"},
    {MSG_PLAYER_STEP, "Шаг {} из {}"},
    {MSG_SPEED_STEP, "Скорость: {} мс на шаг"},
    {MSG_PAUSED_STEP, "Скорость: {} мс на шаг · пауза"},
    {MSG_RESULT_STEP, "{} · скорость: {} мс на шаг"},
    {MSG_KEYS_ALL,
     "{} пауза · {} вперёд · {} назад · {}/{} скорость · {}/{} начало, конец · {} выход"},
    {MSG_KEYS_NO_WORDS, "{} пауза · {} вперёд · {} назад · {}/{} скорость · {}/{} · {} выход"},
    {MSG_KEYS_NO_ENDS, "{} пауза · {} вперёд · {} назад · {}/{} скорость · {} выход"},
    {MSG_KEYS_NO_SPEED, "{} пауза · {} вперёд · {} назад · {} выход"},
    {MSG_KEYS_NO_BACK, "{} пауза · {} вперёд · {} выход"},
    {MSG_KEYS_PAUSE, "{} пауза · {} выход"},
    {MSG_KEYS_QUIT, "{} выход"},

    /* ---- labirint-view's usage (view/main.cpp) ---- */
    {MSG_VIEW_USAGE,
     "Использование: labirint-view [ЛАБИРИНТ [МАРШРУТ]] [--svg ФАЙЛ] [--png ФАЙЛ]\n"
     "                     [--cell ПИКС]\n"
     "       labirint-view --stats [--json] [ЛАБИРИНТ] [--svg ФАЙЛ] [--png ФАЙЛ]\n"
     "                     [--cell ПИКС]\n"
     "       labirint-view --replay [ЛАБИРИНТ] [--pass N] [--svg ФАЙЛ [--pass-ms МС]\n"
     "                     [--loop]] [--png ФАЙЛ] [--gif ФАЙЛ] [--cell ПИКС]\n"
     "                     [--search ПОИСК]\n"
     "       labirint-view --play [ЛАБИРИНТ] [--pass-ms МС] [--search ПОИСК]\n"
     "       labirint-view --puzzle [ЛАБИРИНТ] [--svg ФАЙЛ] [--png ФАЙЛ] [--cell ПИКС]\n"
     "Рисует маршрут из файла МАРШРУТ в лабиринте из файла ЛАБИРИНТ и проверяет,\n"
     "что он ведёт от старта к клетке у финиша. По умолчанию ЛАБИРИНТ -- input.txt,\n"
     "МАРШРУТ -- output.txt. ЛАБИРИНТ \"-\" -- стандартный ввод, а --svg - пишет SVG\n"
     "на стандартный вывод вместо текста (--png - -- PNG).\n"
     "\n"
     "  --svg ФАЙЛ   записать рисунок ещё и в ФАЙЛ, в формате SVG\n"
     "  --png ФАЙЛ   записать рисунок ещё и в ФАЙЛ, в формате PNG; с --replay --\n"
     "               поле после последнего прохода\n"
     "  --cell ПИКС  с --svg, --png или --gif: сторона клетки в пикселях ({}-{}); по\n"
     "               умолчанию от {} до {}, чтобы лабиринт занял до {} пикселей\n"
     "  -h, --help   показать эту справку и выйти\n"
     "  --version    показать версию и выйти\n"
     "  --puzzle     нарисовать только лабиринт, для решения на бумаге: без маршрута\n"
     "               и вердикта, под ним имя файла; МАРШРУТ не читается\n"
     "\n"
     "Числа лабиринта:\n"
     "  --stats          вывести числа лабиринта и сравнить на нём {};\n"
     "                   с --svg записать карту расстояний от старта\n"
     "  --json           с --stats: вывести числа одним объектом JSON\n"
     "\n"
     "Повтор поиска, проход за проходом:\n"
     "  --replay         показать поле после прохода N (по умолчанию после последнего)\n"
     "  --pass N         номер прохода; больше последнего -- последний\n"
     "  --svg ФАЙЛ       с --replay: записать весь повтор анимацией SVG\n"
     "  --pass-ms МС     сколько миллисекунд показан каждый проход (1-{}); по\n"
     "                   умолчанию 200, но весь повтор не дольше 30 секунд\n"
     "  --loop           с --svg: играть повтор снова и снова, с паузой на последнем\n"
     "  --gif ФАЙЛ       с --replay: записать весь повтор анимацией GIF, кадры не\n"
     "                   короче {} мс, последний проход -- ещё {}, по кругу\n"
     "{}"
     "  --play           проиграть повтор в терминале: {} -- пауза, {} --\n"
     "                   проход вперёд, {} -- назад, {} и {} -- быстрее и\n"
     "                   медленнее, {} и {} -- первый и последний, {} --\n"
     "                   выход\n"
     "\n"
     "Код выхода: 0 -- маршрут верен, 1 -- маршрут неверен, 2 -- файл не открылся\n"
     "или не прочитался, лабиринт не загрузился, рисунок не записался или командная\n"
     "строка неверна. С --stats: 0 -- числа выведены. С --replay и --play: 0 --\n"
     "поиск дошёл до финиша, 1 -- маршрута нет, 2 -- как выше.\n"},
    {MSG_SEARCH_ENTRY, "{}: те же {}, что сравнивает --stats"},
    {MSG_LEAD_SEARCH, "  --search ПОИСК"},
    {MSG_SEARCHES_COUNTED, "{} поиск|{} поиска|{} поисков"},
    {MSG_SECONDS_COUNTED, "{} секунда|{} секунды|{} секунд"},
    {MSG_KEY_SPACE, "пробел"},
    {MSG_SEARCH_CHOICE, "{} ({})"},
    {MSG_SEARCH_DEFAULT, "{}, по умолчанию"},

    /* ---- labirint-view's driver (view/driver.cpp) ---- */
    {MSG_MAZE, "лабиринт не загружен: {} — {}"},
    {MSG_SVG, "{} не записан: {} — {}"},
    {MSG_SVG_IS_MAZE, "{} не записан: {} — это файл лабиринта"},
    {MSG_PICTURE_NOT_WRITTEN, "рисунок не выведен: ошибка записи"},
    {MSG_GIF_ALONE, "--gif только вместе с --replay: анимацию пишет --replay --gif"},
    /* a picture's output, labirint-view's and labirint-gen's (gen/main.cpp) alike */
    {MSG_OTHER_FORMAT, "{} {}: это имя файла {} — для него есть {}, а {} пишет {}"},
    {MSG_BAD_CELL, "--cell: нужно число пикселей от {} до {}, а не «{}»"},
    {MSG_CELL_ALONE, "--cell только вместе с --svg, --png или --gif"},
    {MSG_TOO_LARGE,
     "{} не записан: {} — рисунок {}×{} пикселей, а сторона не больше {}: укажите --cell {} или "
     "меньше"},

    /* ---- labirint-view's check (view/check_main.cpp) ---- */
    {MSG_ROUTE, "файл маршрута не прочитан: {} — {}"},
    {MSG_ROUTE_NOT_READ, "ошибка чтения"},
    {MSG_ROUTE_BIG, "файл маршрута больше 1 МиБ, такого длинного маршрута не бывает: {}"},
    {MSG_SVG_IS_ROUTE, "{} не записан: {} — это файл маршрута"},
    {MSG_PUZZLE_AND, "--puzzle и {} вместе не указывают: выберите одно"},
    {MSG_PUZZLE_ROUTE,
     "--puzzle рисует лабиринт без маршрута: файл маршрута не нужен, лишний аргумент: {}"},
    {MSG_PUZZLE_ALONE, "--puzzle только вместе с --svg или --png"},
    {MSG_PUZZLE_STDIN, "стандартный ввод"},

    /* ---- labirint-view --stats's driver (view/stats_main.cpp) ---- */
    {MSG_STATS_AND, "--stats и {} вместе не указывают: выберите одно"},

    /* ---- labirint-view --replay and --play (view/replay_main.cpp) ---- */
    {MSG_BOTH, "--replay и --play вместе не указывают: выберите одно"},
    {MSG_NEEDS_REPLAY, "{} действует только с --replay или --play"},
    {MSG_PASS_NEEDS_REPLAY, "--pass действует только с --replay"},
    {MSG_SVG_WITH_PLAY, "--svg не действует с --play: анимацию пишет --replay --svg"},
    {MSG_PNG_WITH_PLAY, "--png не действует с --play: рисунок пишет --replay --png"},
    {MSG_GIF_WITH_PLAY, "--gif не действует с --play: анимацию пишет --replay --gif"},
    {MSG_LOOP_NEEDS_SVG, "--loop действует только с --replay --svg"},
    {MSG_ONE_NAME, "с {} указывают только файл лабиринта, лишний аргумент: {}"},
    {MSG_BAD_PASS, "--pass: нужен номер прохода, число без знака, а не «{}»"},
    {MSG_BAD_PASS_MS, "--pass-ms: нужно число миллисекунд от 1 до {}, а не «{}»"},
    {MSG_BAD_SEARCH, "--search: нужно {}, а не «{}»"},

    /* ---- the terminal player (view/play.cpp) ---- */
    {MSG_NOT_TERMINAL,
     "--play показывает поиск только в терминале, а стандартный ввод или вывод -- не "
     "терминал; без терминала: --replay"},
    {MSG_DUMB, "--play рисует управляющими последовательностями, а этот терминал их не понимает "
               "(TERM=dumb); без них: --replay"},
    {MSG_NO_KEYS,
     "--play - читает лабиринт со стандартного ввода, а клавиши читать неоткуда: терминал "
     "не открылся; без терминала: --replay -"},
    {MSG_NO_VT,
     "консоль не понимает управляющих последовательностей (virtual terminal), --play в ней "
     "не работает; без них: --replay"},
    {MSG_TOO_SMALL,
     "Терминал мал: нужно не меньше {} столбцов и {} строк, а в нём {} на {}. Увеличьте окно."},
    {MSG_TOO_SMALL_MID, "Терминал мал: нужно {} на {}"},
    {MSG_TOO_SMALL_SHORT, "Мало: нужно {} на {}"},
    {MSG_TOO_SMALL_WORD, "Тесно"},

    /* ---- the pictures (pictures/svg.cpp) ---- */
    {MSG_COUNTER_OF, "из {}"},

    /* ---- labirint-gen's options (gen/options.cpp) ---- */
    {MSG_ALGORITHM, "неизвестный алгоритм: {}; есть: {}"},
    {MSG_BAD_SIZE, "размер должен быть ШxВ, каждое от {} до {}: {}"},
    {MSG_SEED_BAD, "зерно должно быть числом от 0 до {}: {}"},
    {MSG_BRAID, "доля тупиков должна быть числом от 0 до 100: {}"},
    {MSG_ENDS, "неизвестный вид концов: {}; есть: {}"},
    {MSG_COUNT_BAD, "число лабиринтов --count должно быть от 1 до {}: {}"},
    {MSG_JOBS, "число потоков должно быть от 1 до {}: {}"},

    /* ---- labirint-gen's progress line (gen/batch.cpp) ---- */
    {MSG_PROGRESS_DONE, "{} из {}"},
    {MSG_PROGRESS_RATE, "{} в секунду"},
    {MSG_PROGRESS_BEST, "лучший {}: зерно {}"},
    {MSG_PROGRESS_LEFT, "осталось {}"},
    {MSG_PROGRESS_AND, ", "},

    /* ---- labirint-gen's carving (gen/carving.cpp) ---- */
    {MSG_CARVING_TITLE, "Построение лабиринта {} {}x{}, зерно {}: шагов {}"},
    {MSG_CARVING_STEP, "Шаг"},
    {MSG_CARVING_DONE, "Лабиринт готов: тот же, что пишет -o"},

    /* ---- labirint-gen's data set (gen/jsonl.cpp) ---- */
    {MSG_FIELD, "неизвестное поле строки: {}; есть: {}"},
    {MSG_FIELD_EMPTY, "в списке полей {} пустое имя"},
    {MSG_FIELD_TWICE, "в списке полей {} поле {} названо дважды"},

    /* ---- labirint-gen's runs (gen/run.cpp) ---- */
    {MSG_FIRST_SEED, "первое зерно {}; то же самое ещё раз: labirint-gen {} {}"},
    {MSG_STOPPED_COUNT, "прервано: записано {} из {}; остальные: labirint-gen {} --count {}"},

    /* ---- labirint-gen's usage and driver (gen/main.cpp) ---- */
    {MSG_GEN_USAGE,
     "Использование: labirint-gen [--algorithm ИМЯ] [--size ШxВ] [--seed N]\n"
     "         [--braid ПРОЦЕНТ] [--ends {}] [--solution ФАЙЛ] [-o ФАЙЛ]\n"
     "         [--best-of N [--maximize МЕРА]] [--jobs N] [--svg ФАЙЛ [--pass-ms МС]]\n"
     "         [--png ФАЙЛ] [--gif ФАЙЛ] [--cell ПИКС]\n"
     "       labirint-gen --count N --jsonl ФАЙЛ [--fields СПИСОК] [--seed N]\n"
     "         [--algorithm ИМЯ] [--size ШxВ] [--braid ПРОЦЕНТ] [--ends ВИД]\n"
     "         [--jobs N]\n"
     "Строит лабиринт для labirint: \"#\" -- стены, \" \" -- свободные клетки,\n"
     "\">\" -- старт, \"<\" -- финиш; каждая строка кончается LF. Пишет его на\n"
     "стандартный вывод или в ФАЙЛ.\n"
     "\n"
     "{}"
     "  --size ШxВ        ширина и высота в символах, от {} до {} (по умолчанию {}x{})\n"
     "  --seed N          зерно, от 0 до {}; без него зерно\n"
     "                    выбирается случайно и выводится на стандартный вывод ошибок\n"
     "  --braid ПРОЦЕНТ   убрать столько процентов тупиков, открыв в каждом стену\n"
     "                    (по умолчанию 0; 100 -- не оставить ни одного)\n"
     "{}"
     "  --solution ФАЙЛ   записать ещё и кратчайший маршрут в ФАЙЛ\n"
     "  -o ФАЙЛ           записать лабиринт в ФАЙЛ, а не на стандартный вывод\n"
     "  --svg ФАЙЛ        записать ещё и анимацию SVG: как алгоритм строит\n"
     "                    лабиринт, шаг за шагом\n"
     "  --pass-ms МС      с --svg: сколько миллисекунд показан каждый шаг (1-{});\n"
     "                    по умолчанию 200, но вся анимация не дольше 30 секунд\n"
     "  --png ФАЙЛ        записать ещё и рисунок PNG: готовый лабиринт, последний шаг\n"
     "                    анимации\n"
     "  --gif ФАЙЛ        записать ещё и анимацию GIF: кадры не короче {} мс,\n"
     "                    готовый лабиринт -- ещё {}, по кругу\n"
     "  --cell ПИКС       с --svg, --png или --gif: сторона клетки в пикселях ({}-{}); по\n"
     "                    умолчанию от {} до {}, чтобы лабиринт занял до {} пикселей\n"
     "  --best-of N       построить N лабиринтов с зёрен подряд (от 1 до {}) и\n"
     "                    записать тот, у которого больше всего --maximize\n"
     "{}"
     "  --count N         построить N лабиринтов с зёрен подряд (от 1 до {})\n"
     "                    и записать их в --jsonl, по строке JSON формата 2 на\n"
     "                    лабиринт; без --seed первое зерно выводится на стандартный\n"
     "                    вывод ошибок\n"
     "  --jsonl ФАЙЛ      с --count: куда писать строки\n"
     "{}"
     "  --jobs N          с --best-of или --count: сколько потоков строят лабиринты\n"
     "                    (по умолчанию по числу ядер); результат от N не зависит\n"
     "  -h, --help        показать эту справку и выйти\n"
     "  --version         показать версию и выйти\n"
     "\n"
     "ФАЙЛ \"-\" -- стандартный вывод (файл с именем \"-\" -- это ./-); /dev/stdout и\n"
     "/dev/fd/N -- тот же открытый вывод: в него дописывается, а не заменяется.\n"
     "Два вывода в один файл или один поток, в том числе лабиринт без -o на\n"
     "стандартном выводе, не пишутся: код выхода 2.\n"
     "\n"
     "Одна и та же версия, параметры и зерно дают один и тот же лабиринт на любой\n"
     "платформе. Файл заменяется, только когда записан целиком. На терминале\n"
     "--best-of и --count показывают, сколько сделано; Ctrl-C (и любой сигнал,\n"
     "который завершает программу, кроме SIGKILL) останавливает их, записав\n"
     "лучший из сделанных или все готовые строки. Читатель, закрывший вывод\n"
     "(| head), останавливает их молча. Сигнал, который при запуске\n"
     "игнорировался (nohup), игнорируется и дальше.\n"
     "\n"
     "Код выхода: 0 -- лабиринт записан, 2 -- параметр неверен или файл\n"
     "не записался, 128 и номер сигнала -- остановлено сигналом: 130 -- Ctrl-C\n"
     "(SIGINT), 143 -- SIGTERM, 129 -- SIGHUP, 141 -- вывод закрыт (SIGPIPE).\n"},
    {MSG_LEAD_ALGORITHM, "  --algorithm ИМЯ"},
    {MSG_LEAD_ENDS, "  --ends ВИД"},
    {MSG_LEAD_MAXIMIZE, "  --maximize МЕРА"},
    {MSG_LEAD_FIELDS, "  --fields СПИСОК"},
    {MSG_ENTRY_ALGORITHM, "как строить (по умолчанию {}):"},
    {MSG_ENTRY_MAXIMIZE, "с --best-of:"},
    {MSG_ENTRY_DEFAULT, "(по умолчанию)"},
    {MSG_ENTRY_CHOICE, "{} -- {}"},
    {MSG_SAME, "-o и --solution называют один и тот же файл: {}"},
    {MSG_SEED, "зерно {}; тот же лабиринт: labirint-gen {}"},
    {MSG_OUTPUT, "лабиринт не записан: {} — {}"},
    {MSG_SOLUTION, "решение не записано: {} — {}"},
    {MSG_CARVING, "анимация не записана: {} — {}"},
    {MSG_MAZE_NOT_PRINTED, "лабиринт не выведен: ошибка записи"},
    {MSG_BEST_OF, "число лабиринтов должно быть от 1 до {}: {}"},
    {MSG_METRIC, "неизвестная мера: {}; есть: {}"},
    {MSG_BEST, "лучший из {} по {}: {}, зерно {}; тот же лабиринт: labirint-gen {}"},
    {MSG_DETOUR_PERFECT,
     "без --braid лабиринт идеальный, маршрут в нём один, и dfs-detour всегда 0: "
     "петли делает --braid ПРОЦЕНТ"},
    {MSG_JOBS_ALONE, "--jobs только вместе с --best-of или --count"},
    {MSG_COUNT_AND, "--count и {} вместе не указывают: выберите одно"},
    {MSG_SAME_PAIR, "{} и {} называют один и тот же файл: {}"},
    {MSG_ON_STDOUT,
     "{} {} пишет на стандартный вывод, куда выводится и лабиринт: укажите для него -o ФАЙЛ"},
    {MSG_JSONL, "строки не записаны: {} — {}"},
    {MSG_STOPPED_EARLY, "прервано до первого лабиринта: ничего не записано"},
    {MSG_SEEDS_LEFT, "{} {} с --seed {} выходит за последнее зерно, {}: зёрен осталось {}"},
    {MSG_ENTRY_FIELDS,
     "с --count: какие поля писать в строку, через запятую, в любом порядке (по умолчанию все, "
     "кроме solution; format и seed есть всегда):"},

    /* ---- the meanings of the pictures' colours (pictures/svg.cpp), by t_meaning ---- */
    {MSG_MEANING_WALL, "стена"},
    {MSG_MEANING_FREE, "свободная клетка"},
    {MSG_MEANING_OTHER, "другой байт"},
    {MSG_MEANING_START, "старт"},
    {MSG_MEANING_FINISH, "финиш"},
    {MSG_MEANING_ROUTE, "маршрут"},
    {MSG_MEANING_ROUTE_CELL, "клетка маршрута"},
    {MSG_MEANING_STOP, "остановка у финиша"},
    {MSG_MEANING_BAD, "первая неверная клетка"},
    {MSG_MEANING_TRAIL, "след поиска"},
    {MSG_MEANING_DEAD, "отгороженный тупик"},
    {MSG_MEANING_CURRENT, "текущая клетка"},
    {MSG_MEANING_QUEUED, "в очереди"},
    {MSG_MEANING_DONE, "взята из очереди"},
    {MSG_MEANING_END_ROUTE, "маршрут в конце"},
    {MSG_MEANING_PATH, "путь обхода"},
    {MSG_MEANING_CUT, "пройдена, вне пути"},
    {MSG_MEANING_FOUND, "найденный маршрут"},
    {MSG_MEANING_SHORTEST, "кратчайший маршрут"},
    {MSG_MEANING_UNREACHED, "недостижимая клетка"},
    {MSG_MEANING_LAST_STEP, "последний шаг"},

    /* ---- labirint-gen's kinds of ends (ENDS_TABLE of gen/gen.h) ---- */
    {MSG_ENDS_FAR, "старт и финиш на концах самого длинного пути"},
    {MSG_ENDS_CORNERS,
     "старт в левой верхней клетке, финиш выходом в нижней стене под правой нижней"},
    {MSG_ENDS_RANDOM, "в двух случайных клетках"},

    /* ---- labirint-gen's measures (METRIC_TABLE of gen/gen.h) ---- */
    {MSG_METRIC_SHORTEST, "длина кратчайшего маршрута"},
    {MSG_METRIC_DEAD_ENDS, "тупики"},
    {MSG_METRIC_JUNCTIONS, "развилки"},
    {MSG_METRIC_DFS_PASSES, "проходы поиска labirint"},
    {MSG_METRIC_DFS_DETOUR, "на сколько маршрут labirint длиннее кратчайшего"},

    /* ---- a data set's keys (FIELD_TABLE of gen/gen.h) ---- */
    {MSG_FIELD_FORMAT, "номер формата, 2"},
    {MSG_FIELD_VERSION, "версия программы"},
    {MSG_FIELD_SEED, "зерно строкой цифр"},
    {MSG_FIELD_ALGORITHM, "алгоритм"},
    {MSG_FIELD_SIZE, "[ширина, высота]"},
    {MSG_FIELD_BRAID, "процент --braid"},
    {MSG_FIELD_ENDS, "вид концов"},
    {MSG_FIELD_START, "[строка, столбец] старта"},
    {MSG_FIELD_FINISH, "[строка, столбец] финиша"},
    {MSG_FIELD_MAZE, "строки, как их пишет -o"},
    {MSG_FIELD_PATH, "кратчайший путь от старта до финиша включительно"},
    {MSG_FIELD_SOLUTION, "клетки --solution в его порядке"},
    {MSG_FIELD_FIGURES, "числа labirint-view --stats --json"},

    /* ---- the web page's own words (view/page.cpp) ---- */
    {MSG_PAGE_ABOUT, "решатель лабиринтов labirint: его ядро прямо в странице, без сети"},
    /* the replay under the maze */
    {MSG_PAGE_BOARD, "лабиринт"},
    {MSG_PAGE_FIRST, "первый проход ({})"},
    {MSG_PAGE_BACK, "проход назад ({})"},
    {MSG_PAGE_PLAY, "играть ({})"},
    {MSG_PAGE_PLAY_TEXT, "играть"},
    {MSG_PAGE_PAUSE, "пауза ({})"},
    {MSG_PAGE_PAUSE_TEXT, "пауза"},
    {MSG_PAGE_NEXT, "проход вперёд ({})"},
    {MSG_PAGE_LAST, "последний проход ({})"},
    {MSG_PAGE_SLIDER, "проход"},
    {MSG_PAGE_SLOWER, "медленнее ({})"},
    {MSG_PAGE_FASTER, "быстрее ({})"},
    {MSG_PAGE_EDIT_MOUSE, "Мышью или пальцем: щелчок или проведение по клеткам ставит и убирает "
                          "стены; старт и финиш перетаскиваются на свободные клетки."},
    {MSG_PAGE_EDIT_KEYS,
     "На лабиринте: стрелки водят рамку по клеткам, Enter ставит и убирает стену, "
     "s ставит туда старт, f — ближний финиш; Ctrl+Z отменяет, Ctrl+Shift+Z и "
     "Ctrl+Y повторяют."},
    /* the maze */
    {MSG_PAGE_MAZE, "Лабиринт"},
    {MSG_PAGE_OPEN, "Открыть файл"},
    {MSG_PAGE_SAVE_MAZE, "Сохранить лабиринт"},
    {MSG_PAGE_PASTE, "Вставить из буфера"},
    {MSG_PAGE_DROP, "или перетащите файл на лабиринт"},
    {MSG_PAGE_UNDO, "Отменить (Ctrl+Z)"},
    {MSG_PAGE_UNDO_TEXT, "Отменить"},
    {MSG_PAGE_REDO, "Повторить (Ctrl+Shift+Z, Ctrl+Y)"},
    {MSG_PAGE_REDO_TEXT, "Повторить"},
    /* labirint-gen's options */
    {MSG_PAGE_GENERATE_LEGEND, "Построить лабиринт, как labirint-gen"},
    {MSG_PAGE_ALGORITHM, "алгоритм"},
    {MSG_PAGE_ENDS, "концы"},
    {MSG_PAGE_WIDTH, "ширина"},
    {MSG_PAGE_HEIGHT, "высота"},
    {MSG_PAGE_BRAID, "убрать тупиков, %"},
    {MSG_PAGE_SEED, "зерно"},
    {MSG_PAGE_SEED_RANDOM, "случайное"},
    {MSG_PAGE_SEED_RANDOM_TITLE, "выбрать случайное зерно и построить"},
    {MSG_PAGE_GENERATE, "Построить"},
    /* the searches and the route */
    {MSG_PAGE_SEARCH_LEGEND, "Поиск"},
    {MSG_PAGE_SEARCH, "поиск"},
    {MSG_PAGE_COMPARE, "все {} рядом"},
    {MSG_PAGE_COMPARE_NOTE, "{} на одних часах: за одно время прохода быстрый кончает раньше."},
    {MSG_PAGE_SOLVE, "Решить и проверить"},
    {MSG_PAGE_SAVE_ROUTE, "Сохранить маршрут"},
    {MSG_PAGE_ROUTE_FILE, "Проверить маршрут из файла"},
    {MSG_PAGE_NO_ROUTE, "labirint не нашёл маршрута: от старта не дойти до клетки у финиша"},
    /* the figures */
    {MSG_PAGE_FIGURES, "Числа лабиринта, как labirint-view --stats"},
    {MSG_PAGE_DISTANCE_MAP, "карта расстояний от старта"},
    /* messages */
    {MSG_PAGE_CORE_FAILED, "Ядро labirint не запустилось: {}"},
    {MSG_PAGE_READING, "Читается {}: {} из {} МБ"},
    {MSG_PAGE_FILE_BAD, "Лабиринт не загружен: {} — {}"},
    {MSG_PAGE_FILE_UNREAD, "Лабиринт не загружен: файл {} не прочитался ({})"},
    {MSG_PAGE_PASTE_UNREAD, "Буфер обмена не прочитался: {}"},
    {MSG_PAGE_UNREAD_GONE, "его нет, или это папка"},
    {MSG_PAGE_UNREAD_REFUSED, "браузер не дал его прочитать"},
    {MSG_PAGE_UNREAD_BROKEN, "чтение оборвалось"},
    {MSG_PAGE_PASTE_EMPTY, "В буфере обмена нет текста"},
    {MSG_PAGE_PASTED, "текст из буфера"},
    {MSG_PAGE_ADDRESS_BAD, "В адресе нет лабиринта: после maze= не base64url"},
    {MSG_PAGE_ADDRESS_MAZE, "лабиринт из адреса"},
    {MSG_PAGE_ROUTE_TOO_LONG,
     "Маршрут не проверен: файл {} длиннее {} МиБ, а верный маршрут короче"},
    {MSG_PAGE_ROUTE_UNREAD, "Маршрут не проверен: файл {} не прочитался ({})"},
};

// Stops the build unless row i is named i for the whole table, which is what lets Say index it
// without a search. A row left out makes the array too short; two rows swapped, or one given twice
// in place of another, fail the comparison of names. Without this check, leaving out
// MSG_UNKNOWN_NEAR would make every later name say its neighbour's sentence. Only names and their
// number are compared: the wording, the count of "{}" in a sentence and the number of forms
// between bars are left to whoever edits a row.
static_assert(isComplete(TEXTS), "the Russian table gives every text, in the order of t_msg");

/* Return which of the three forms goes with n: 0 for 1, 21, 101 ("поиск"), 1 for 2 to 4, 22 to
 * 24 ("поиска"), 2 for the rest, 11 to 14 among them ("поисков"). */
std::size_t RussianForm(std::uint64_t n)
{
    // The last digit decides, except that numbers ending in 11 take the third form. 21 has last
    // digit 1 and remainder 21 by a hundred, so it gives 0, "21 поиск". 111 leaves 11 by a
    // hundred, fails here and also the next test, since its last digit is below 2, and ends as
    // "111 поисков". Taking the remainder by 100, and not comparing n with 11, is what covers 111,
    // 211 and 1011.
    if (n % 10 == 1 && n % 100 != 11)
        return 0;
    // The same exception for 12, 13 and 14, at the end of any larger number too. 23 passes, as 23
    // is above 14, and gives "23 поиска"; 3 passes, as 3 is below 12. 112 ends in 2 but leaves 12
    // by a hundred, so it falls through to "112 поисков".
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return 1;
    // What is left ends in 0 or in 5 to 9, or in 11 to 14. Zero belongs here as well: "0 поисков".
    // The results 0, 1 and 2 are positions in a text split at "|", so each text for Counted must
    // keep this order: "{} секунда|{} секунды|{} секунд".
    return 2;
}

/* The numbers a sentence says in words, as they count a masculine noun ("четыре поиска"). */
const char *const NUMBER_WORDS[] = {"ноль",  "один", "два",    "три",    "четыре", "пять",
                                    "шесть", "семь", "восемь", "девять", "десять"};

} // namespace

// A const object at namespace scope is private to its source file in C++ unless it was declared
// extern. This declaration gives the definition below external linkage, so that the extern line in
// catalogue.cpp finds it when the program is linked. It has to stand outside the unnamed
// namespace, and its type must match the one declared there; catalogue.h does not declare the
// name.
extern const t_language RUSSIAN;
// The values are matched to the fields of t_language by position. The separators and the decimal
// mark are all plain strings, so two of them exchanged would still compile and only the printed
// texts would change. Separators carry their own spaces: with ", " and " или " JoinOr makes "a, b
// или c", while the mark is a bare comma, so 15 with 1 digit is "1,5". The number of words is
// computed from the array, 11 for "ноль" to "десять", and follows it when words are added. The
// final 1 makes one-letter words such as "в" keep to the next word in usage texts.
const t_language RUSSIAN = {
    "ru", TEXTS,        RussianForm,
    ", ", " или ",      " и ",
    ",",  NUMBER_WORDS, sizeof NUMBER_WORDS / sizeof NUMBER_WORDS[0],
    1,
};
