// Small pure helpers that read the printer's print images turned into text
// lines: label tests that ignore blanks and the case of a to z, words counted
// from the right, item lines, dates, times and labelled values. Texts are
// 8-bit; accented letters compare as they are.
#pragma once

#include <string>
#include <vector>

#include "fiscal_files/rfd/registros.h"
#include "frame/formatos.h"

namespace mavro {

// Word n (1 = the last) of the trimmed texto, words being runs of
// characters other than the blank, and its 1-based start in the trimmed
// text; "" and 0 when there are fewer than n words or n is below 1 (an empty
// text gives "" at 1 for n 1).
std::string ExtraiPalavraDaDireita(const std::string& texto, int n, int& posicao);
std::string ExtraiPalavraDaDireitaTexto(const std::string& texto, int n);
// The text before the first blank ("" when it starts with one).
std::string ExtraiPrimeiraPalavra(const std::string& texto);

// Splits an item line (item number, code, description, ..., quantity word
// n + 3 from the right) into CodigoProduto and Descricao of RegistroE15.
// Modo 1: the description is everything after the code. A line with no
// description at all stores "" in both.
void SeparaCodigoDescricaoItem(int n, int modo, const std::string& linha);
// Whether the value word of an item line is a value of 2 or 3 decimals; an
// "A" or "T" word before it goes into IAT of RegistroE15 (modo not 0).
bool ValidaValorItem(int modo, const std::string& linha, int& casasDecimais, bool& iatLido);
// A printed quantity ("1,000UN") as 3-decimal digits (at most 7) and its unit
// (at most 3 characters).
void SeparaQuantidadeUnidade(const std::string& texto, std::string& quantidade, std::string& unidade);
// The digits DDMMYYYY of a date reordered as YYYYMMDD.
std::string ConverteDataParaAAAAMMDD(const std::string& data);
// The number in texto (0 when none) plus 1, as 3 digits ("999" gives "000").
std::string IncrementaSequencia(const std::string& texto);

// The first word after rotulo in the four lines before the current one
// (the last of UltimasLinhas, oldest first), the nearest line first.
std::string ExtraiValorAposRotulo(const std::string& rotulo, const std::vector<std::string>& UltimasLinhas);
// A date ("/", dd/mm/yyyy) or a time (":", hh:mm:ss) in UltimasLinhas, the
// current line first.
std::string ExtraiDataOuHora(char separador, const std::vector<std::string>& UltimasLinhas);

// A date written D/M/YYYY or DD/MM/YYYY as the number YYYYMMDD; false when
// it is not one.
bool LeDataImpressa(const std::string& texto, long& aaaammdd);
// inicio <= data <= fim; false when a bound is empty or any is not a date.
bool VerificaDataNoIntervalo(const std::string& data, const std::string& inicio, const std::string& fim);
// Both through FormataData: 1 when a is later, -1 earlier, 0 equal or not dates.
int ComparaDatas(const std::string& a, const std::string& b);

// A tax-rate line of a Z reduction: "=" and "%" in it, "T" or "S" first.
bool EhLinhaAliquota(const std::string& linha);
// NumeroFabricacao and MFAdicional of the header from a "FAB:" line.
void SeparaNumeroFabricacao(rfd::CabecalhoRegistroE& cabecalho, const std::string& linha);
// A consumer line of a coupon.
bool EhLinhaConsumidor(const std::string& linha);

}  // namespace mavro
