// Text, number and file helpers shared by the whole library. Texts are
// 8-bit strings whose characters count as bytes; positions are 1-based.
#pragma once

#include <string>
#include <vector>

namespace mavro {

std::string ExtraiDigitos(const std::string& texto);
bool VerificaNumerico(const std::string& texto);
std::string RemoveZerosEsquerda(const std::string& texto);
std::string PreencheZerosEsquerda(const std::string& texto, int largura);
std::string PreencheEspacosDireita(const std::string& texto, int largura);
std::string CopiaDireita(const std::string& texto, int n);
std::string ExtraiCaractere(const std::string& texto, int posicao);
std::string FormataValor2Casas(const std::string& texto);
std::string FormataValor3Casas(const std::string& texto);
void CompletaCasasDecimais(int casas, std::string& texto);
std::string FormataData(const std::string& texto);
std::string AlinhaEsquerdaDireita(const std::string& esquerda, const std::string& direita,
                                  int largura);

// Texts compared as the printers print them: blanks ignored, a to z as A to Z.
// Every blank removed, every letter a-z turned to A-Z, other bytes unchanged.
std::string NormalizaTexto(const std::string& texto);
// Whether the normalised texto starts with the normalised prefixo (an empty
// prefixo always does).
bool ComecaComNormalizado(const std::string& texto, const std::string& prefixo);
bool ComecaComNormalizado(const std::string& texto, const char* prefixo);
// Whether the normalised busca occurs in the normalised texto (an empty busca
// never does).
bool ContemNormalizado(const std::string& texto, const std::string& busca);
bool ContemNormalizado(const std::string& texto, const char* busca);

bool ApagaArquivoSeExiste(const std::string& caminho);
bool AnexaTextoArquivo(const std::string& caminho, const std::string& texto);
bool AnexaLinhaArquivo(const std::string& caminho, const std::string& texto);
// The old destino goes first; a copy onto the same file does nothing. True
// when destino then holds the copy.
bool CopiaArquivo(const std::string& origem, const std::string& destino);

// The letters a to z in upper case; other bytes unchanged, whatever the
// machine's locale.
std::string Maiusculas(std::string texto);
// Without the leading and trailing characters of code 32 and below.
std::string SemBrancos(const std::string& texto);
// The lines of a text, without their LF or CR LF ends; a final line end
// gives no empty last line.
std::vector<std::string> DivideLinhas(const std::string& texto);

// Decimal value of a whole-number text (optional sign, digits only, no
// blanks) that fits in 32 bits; false otherwise.
bool TextoParaInteiro(const std::string& texto, int& valor);
// Decimal value of characters 4 and 5 of a port text ("COM12" gives 12),
// 1 when they are not a number.
int NumeroPorta(const std::string& texto);

}  // namespace mavro
