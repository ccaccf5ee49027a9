#ifndef DICADAJANELA_H
#define DICADAJANELA_H

// The hint for the game open on the desktop in a player's words, for a
// notice beside the game: the next move and the moves left, or why there is
// none. Its way is kept in the same cache as paciencia-resolve --janela's,
// so the two can be mixed and hint after hint still never comes back to a
// table.

#include <string>

// The words; false when they say why there is no hint (no game open, the
// game busy or won, the table unreadable, no way found).
bool dicaDaJanela(std::string& palavras);

#endif
