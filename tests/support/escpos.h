// A reader of receipt-printer byte streams, written from the command list of
// these printers (ESC/POS with the ESC/Bema text attributes), independent of
// the library's packet builders: it turns bytes back into the commands they
// carry, one readable line each, so a test states what a packet means.
#pragma once

#include <string>
#include <vector>

namespace suporte::escpos {

// "texto(AB)", "fonte(1)", "barras(CODE39,ABC)", ...; a sequence it does not
// know gives "desconhecido(1B 99)", one cut short "incompleto(1D 6B)".
std::vector<std::string> Decodifica(const std::string& bytes);

// "1B 4D 31" -> the bytes.
std::string DeHex(const std::string& hex);

}  // namespace suporte::escpos
