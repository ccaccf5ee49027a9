#ifndef ENTRADA_H
#define ENTRADA_H

// The tool's input and output as hostile ground: a deal or position file is
// a few hundred bytes, so anything much larger is refused unread, and
// output that cannot be written is an error, not a silent loss.

#include <cstddef>
#include <string>

// The most the tool reads from a deal or position file (or standard input).
const std::size_t LIMITE_DA_ENTRADA = 64 * 1024;

// Reads a whole regular file (or standard input for "-", which may also be
// a pipe or a terminal) of at most LIMITE_DA_ENTRADA bytes. False, with a
// message naming the file, for a directory, a device, a FIFO or a socket,
// for anything larger than the limit (reading stops there), and for a read
// error.
bool leEntrada(const std::string& caminho, std::string& texto, std::string& erro);

// Whether `texto` is one or more digits and nothing else: a number on the
// command line, with no blank, sign or exponent to read past.
bool soDigitos(const std::string& texto);

// Writes `texto` to standard output and flushes it. False, with the
// system's reason in erro, when anything written to it so far was lost
// (closed, full disk, broken pipe). The reason is known only for what this
// call writes: output larger than the C library's buffer, written before,
// may have failed unseen (see SaidaJunta in main.cpp).
bool terminaSaida(std::string& erro, const std::string& texto = "");

#endif
