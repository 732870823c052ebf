// Named registers of the command-language printers, read by a small index.
#pragma once

#include <cstdint>
#include <string>

namespace mavro {

struct Registrador {
    int indice;
    const char* comando;
    const char* nome;
};

// The entry of an index; nullptr when the table has none.
const Registrador* BuscaRegistrador(int indice);
// "NomeInteiro=\"COO\"" and the like, by the entry's command.
std::string ParametroRegistrador(const Registrador& r);

std::int32_t LeRegistrador(std::string& saida, int indice);

// The printer's national identification code for its model and firmware;
// "" when the pair is not registered.
std::string CodigoNacionalECF(const std::string& modelo, const std::string& firmware);

}  // namespace mavro
