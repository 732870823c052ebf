// The print-image fixtures of tests/dados/impressao: what the simulated
// printer hands out (.prn) and the text lines it converts to (.txt), written
// by gera_imagens.py there. For the tests built with MAVRO_FONTES.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace suporte {

inline std::string LeDados(const std::string& relativo) {
    const std::string caminho = std::string(MAVRO_FONTES) + "/tests/dados/" + relativo;
    std::ifstream f(caminho, std::ios::binary);
    if (!f) throw std::runtime_error("fixture ausente: " + caminho);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct ImagemImpressao {
    std::string nome;
    std::string imagem;  // code page 850, as "LeImpressao" hands it out
    std::string texto;   // code page 1252, lines ended by CR LF
};

// "leitura_x", "cupom_fiscal", "reducao_z", "leitura_mf", "fita_detalhe"
// (the day's documents, the Z reduction last).
inline ImagemImpressao ImagemDeTeste(const std::string& nome) {
    return {nome, LeDados("impressao/" + nome + ".prn"), LeDados("impressao/" + nome + ".txt")};
}

inline const char* const kImagensDeTeste[] = {"leitura_x", "cupom_fiscal", "reducao_z", "leitura_mf",
                                              "fita_detalhe"};

}  // namespace suporte
