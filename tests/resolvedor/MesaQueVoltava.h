#ifndef MESAQUEVOLTAVA_H
#define MESAQUEVOLTAVA_H

// A table of a real game the search once answered with 71 moves, then, one
// move on, with 114 whose first move undid the first: followed hint by hint
// it went round for ever. The hint tests play it to the win.
inline const char* const MESA_QUE_VOLTAVA =
    "0:  6 E  8 E  5 E  K E  2 E  J E  10 C  9 P\n"
    "1:  4 E  10 O  JV  3 C  8 O  J P  K O  Q E\n"
    "2:  Q O  10 E  9 E  2 C\n"
    "3:  A C  4 O  4 C  K C  9 C  5 C\n"
    "4:  K P  Q C  JP  6 C\n"
    "5:  A E  7 E\n"
    "6:  8 C  7 O  8 P  7 C\n"
    "7:  5 O  J O  J C  3 O  Q P\n"
    "C:  10 P  6 O  3 E  9 O\n"
    "F:  2 O  7 P  -  -\n";

#endif
