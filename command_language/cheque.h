// Cheques, the CMC7 read, authentication and barcodes on the command-language
// printers. Each member asks its model (frame/modelos.h) whether it has
// cheques, authentication or the barcode's symbology.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/modelos.h"

namespace mavro {

std::int32_t MavroKOV_ImprimeCheque(const std::string& banco, const std::string& valor,
                                    const std::string& favorecido, const std::string& cidade,
                                    const std::string& data, const std::string& mensagem);
std::int32_t MavroKOV_ImprimeChequeMFD(const std::string& banco, const std::string& valor,
                                       const std::string& favorecido, const std::string& cidade,
                                       const std::string& data, const std::string& mensagem,
                                       const std::string& setimo, const std::string& oitavo);
// The CMC7 line into Retorno.
std::int32_t MavroKOV_LeituraCheque();
std::int32_t MavroKOV_VerificaStatusCheque(std::int32_t* estado);
std::int32_t MavroKOV_IncluiCidadeFavorecido(const std::string& cidade, const std::string& favorecido);
std::int32_t MavroKOV_CancelaImpressaoCheque();
std::int32_t MavroKOV_ImprimeCopiaCheque();
std::int32_t MavroKOV_ProgramaCaracterAutenticacao(const std::string& naoUsado);
std::int32_t MavroKOV_Autenticacao();
std::int32_t MavroKOV_AutenticacaoMFD(const std::string& linhas, const std::string& texto);

// GS k with the symbology and the data, on a model that prints it.
std::int32_t ImprimeCodigoBarras(CodigoBarras tipo, const std::string& dados);
std::int32_t MavroKOV_CodigoBarrasUPCAMFD(const std::string& dados);
std::int32_t MavroKOV_CodigoBarrasUPCEMFD(const std::string& dados);
std::int32_t MavroKOV_CodigoBarrasEAN13MFD(const std::string& dados);
std::int32_t MavroKOV_CodigoBarrasEAN8MFD(const std::string& dados);
std::int32_t MavroKOV_CodigoBarrasCODE39MFD(const std::string& dados);
std::int32_t MavroKOV_CodigoBarrasITFMFD(const std::string& dados);
std::int32_t MavroKOV_CodigoBarrasCODABARMFD(const std::string& dados);
std::int32_t MavroKOV_ConfiguraCodigoBarrasMFD(std::int32_t altura, std::int32_t largura, std::int32_t posicao,
                                               std::int32_t fonte, std::int32_t quinto);

// Pure rules.
// The cheque's own pieces, before the layout's positions.
std::string ParametrosCheque(const std::string& valor, const std::string& favorecido, const std::string& cidade,
                             const std::string& data, const std::string& mensagem);
// The position keys of a bank's layout, in the order they are sent.
extern const char* const kChavesPosicaoCheque[15];
// " Chave=valor" for each non-empty value (values in the order of the keys),
// the year's made a whole number; false when a value would change the
// command's structure.
bool ParametrosPosicao(const std::vector<std::string>& valores, std::string& parametros);
// How many line feeds go before an authentication's text.
int AvancosAutenticacao(const std::string& linhas);
// The printer's escapes of GS w, GS h, GS H and GS f; false when a value
// does not fit a byte.
bool ParametrosConfiguraCodigoBarras(std::int32_t altura, std::int32_t largura, std::int32_t posicao,
                                     std::int32_t fonte, std::string& texto);

}  // namespace mavro
