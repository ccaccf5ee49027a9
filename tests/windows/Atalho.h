#ifndef ATALHO_H
#define ATALHO_H

// Reads a Windows shortcut (.lnk, the shell link format): the program it
// starts, the directory it starts it in, and where its icon comes from.

#include <string>

struct Atalho {
    std::string alvo;       // the target's full Windows path
    std::string diretorio;  // the working directory
    std::string icone;      // the icon's file, empty when none is named
};

// False, with `erro` set, when the file is not a shell link or names no
// target.
bool leAtalho(const std::string& arquivo, Atalho& atalho, std::string& erro);

#endif
