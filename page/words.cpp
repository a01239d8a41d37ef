/* words.cpp -- the web page's own words, beside the programs' texts: its
 * controls, its notes and its messages, in the programs' language and as
 * they word things. The page's HTML names each text it shows, and its script
 * puts the text there; the names of algorithms, searches, files and keys
 * stay as the programs spell them. A text with "{}" is filled in with Fill. */

#include "page.h"

const t_page_word PAGE_WORDS[] = {
    {"about", "решатель лабиринтов labirint: его ядро прямо в странице, без сети"},

    /* the replay under the maze */
    {"board", "лабиринт"},
    {"first", "первый проход (Home)"},
    {"back", "проход назад (b)"},
    {"play", "играть (пробел)"},
    {"play-text", "играть"},
    {"pause", "пауза (пробел)"},
    {"pause-text", "пауза"},
    {"next", "проход вперёд (n)"},
    {"last", "последний проход (End)"},
    {"slider", "проход"},
    {"slower", "медленнее (-)"},
    {"faster", "быстрее (+)"},
    {"edit-mouse", "Мышью или пальцем: щелчок или проведение по клеткам ставит и убирает "
                   "стены; старт и финиш перетаскиваются на свободные клетки."},
    {"edit-keys", "На лабиринте: стрелки водят рамку по клеткам, Enter ставит и убирает стену, "
                  "s ставит туда старт, f — ближний финиш; Ctrl+Z отменяет, Ctrl+Shift+Z и "
                  "Ctrl+Y повторяют."},

    /* the maze */
    {"maze", "Лабиринт"},
    {"open", "Открыть файл"},
    {"save-maze", "Сохранить лабиринт"},
    {"paste", "Вставить из буфера"},
    {"drop", "или перетащите файл на лабиринт"},
    {"undo", "Отменить (Ctrl+Z)"},
    {"undo-text", "Отменить"},
    {"redo", "Повторить (Ctrl+Shift+Z, Ctrl+Y)"},
    {"redo-text", "Повторить"},

    /* labirint-gen's options */
    {"generate-legend", "Построить лабиринт, как labirint-gen"},
    {"algorithm", "алгоритм"},
    {"ends", "концы"},
    {"width", "ширина"},
    {"height", "высота"},
    {"braid", "убрать тупиков, %"},
    {"seed", "зерно"},
    {"seed-random", "случайное"},
    {"seed-random-title", "выбрать случайное зерно и построить"},
    {"generate", "Построить"},

    /* the searches and the route */
    {"search-legend", "Поиск"},
    {"search", "поиск"},
    {"compare", "все четыре рядом"},
    {"compare-note", "Четыре поиска на одних часах: за одно время прохода быстрый кончает раньше."},
    {"solve", "Решить и проверить"},
    {"save-route", "Сохранить маршрут"},
    {"route-file", "Проверить маршрут из файла"},
    {"no-route", "labirint не нашёл маршрута: от старта не дойти до клетки у финиша"},

    /* the figures */
    {"figures", "Числа лабиринта, как labirint-view --stats"},
    {"distance-map", "карта расстояний от старта"},

    /* messages */
    {"core-failed", "Ядро labirint не запустилось: {}"},
    {"reading", "Читается {}: {} из {} МБ"},
    {"file-bad", "Лабиринт не загружен: {} — {}"},
    {"file-unread", "Лабиринт не загружен: файл {} не прочитался ({})"},
    {"paste-unread", "Буфер обмена не прочитался: {}"},
    {"paste-empty", "В буфере обмена нет текста"},
    {"pasted", "текст из буфера"},
    {"address-bad", "В адресе нет лабиринта: после maze= не base64url"},
    {"address-maze", "лабиринт из адреса"},
    {"route-too-long", "Маршрут не проверен: файл {} длиннее 1 МиБ, а верный маршрут короче"},
    {"route-unread", "Маршрут не проверен: файл {} не прочитался ({})"},
};

const std::size_t PAGE_WORD_COUNT = sizeof PAGE_WORDS / sizeof PAGE_WORDS[0];
