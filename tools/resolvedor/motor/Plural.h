#ifndef PLURAL_H
#define PLURAL_H

// A count with its noun in the right number, for the tool's messages.

#include <string>

// "1 move", "2 moves", "0 moves"; plural defaults to the singular plus "s".
inline std::string contagem(unsigned long long n, const std::string& singular, const std::string& plural = "") {
    return std::to_string(n) + " " + (n == 1 ? singular : plural.empty() ? singular + "s" : plural);
}

#endif
