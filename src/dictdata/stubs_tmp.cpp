// Temporary definitions so the library links while the real ones are written.
#include "data_files.h"
#include "dict_lines.h"
#include "kanji_row.h"
