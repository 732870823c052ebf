// The RFD generator of one Z reduction, step by step: the set-up and the tax
// table of the run, the two passes over the print image of the reduction's
// documents (RFDTEMP\"DETALHE.TXT"), the content of a Z reduction and of a
// fiscal coupon, the fiscal-memory records and the counters line, and the
// identification records with the final file. RFD_ConvertedaMFD
// (rfd_reducao.h) runs them in order; the pieces are here for the tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "fiscal_files/rfd/registros.h"

namespace mavro::rfd {

constexpr int kSlotsAliquota = 16;

// The state of the document pass.
struct EstadoLeituraRFD {
    bool CabecalhoVisto = false;
    // 0 none, 1 fiscal coupon, 2 cancelled coupon, 3 coupon cancellation,
    // 4 X reading, 5 Z reduction, 6 management report, 7 credit or debit
    // receipt, 8 fiscal-memory reading, 9 non-fiscal receipt.
    int EstadoDocumento = 0;
    bool TituloCupomVisto = false;
    bool LinhaAposCabecalho = false;
    bool DescargaPendente = true;
    std::string HoraDocumento;
    std::string ContadorDocumento;
    // Coupon content.
    bool DescricaoPendente = false;
    bool EmPagamentos = false;
    std::string SequenciaItem;
    bool ItensEsgotados = false;  // the coupon's sequence went past 999
    // Z reduction content.
    bool EmTotalizadoresNaoFiscais = false;
    bool EmMeiosPagamento = false;
    int IndiceE13 = 0;
    int IndiceE17 = -1;
    int IndiceE18 = -1;
};

// Everything one run owns; a new run starts from a fresh one.
struct GeradorRFD {
    std::string crz;  // the argument, unchanged
    std::array<std::string, kSlotsAliquota> TabelaAliquotasRFD;
    int ProximoIndiceAliquota = 0;
    int ProximaPosicaoAliquota = 0;
    std::string COOFinalReducao, COOInicialReducao;
    std::string PrefixoArquivoRFD = "HK";
    std::int32_t status = 1;

    // The last five lines read, oldest first (kept in a ring, put in
    // order when asked).
    const std::vector<std::string>& UltimasLinhas() const;
    int LeiauteDataDocumento = 1;
    int ContadorLinhasContribuinte = 0;
    CabecalhoRegistroE CabecalhoDocumento;
    TRegistroE14 CupomEmLeitura;
    EstadoLeituraRFD leitura;
    // Whether this run emitted a fiscal-memory reading (the result rule of
    // the final step without TDMFlag).
    bool LeituraEmitida = false;

    void NovaLinha(const std::string& linha);
    void LimpaUltimasLinhas();

private:
    std::array<std::string, 5> anel_;
    std::size_t maisAntiga_ = 0;
    mutable std::vector<std::string> emOrdem_;
    mutable bool emOrdemValida_ = false;
};

// The Storage tax table: RFDTEMP\"ALQ_" + CRZ as 4 digits + ".TXT", line 1
// in pieces of 5 characters, slot 0 first; slots past the line "T0000".
void AliquotasDoArquivo(GeradorRFD& g);

// ---------------------------------------------------------------- the print image

// The lines of a text file as the run-time library reads them: CR LF, LF
// or a lone CR ends a line; the last one may have no end.
std::vector<std::string> LinhasTexto(const std::string& texto);
// Characters a to b (1-based) of a line, fewer or none past its end.
std::string Colunas(const std::string& linha, int a, int b);
// Character a (1-based), or "" past the end.
std::string Coluna(const std::string& linha, int a);
// The last n characters.
std::string Ultimos(const std::string& linha, int n);

// The header pass over the lines of "DETALHE.TXT": false when the movement
// date lies outside DataInicialRFD to DataFinalRFD (the run then ends).
bool LeCabecalhoImpressaoRFD(GeradorRFD& g, const std::vector<std::string>& linhas);
// The document pass over the same lines, then the consolidation of the
// partial files of the movement date into RFDTEMP\"RFD.DAT".
void LeDocumentosImpressaoRFD(GeradorRFD& g, const std::vector<std::string>& linhas);
void ConsolidaArquivosRFD();

void TrataLinhaReducaoZ(GeradorRFD& g, const std::string& linha);
void TrataLinhaCupomFiscal(GeradorRFD& g, const std::string& linha);
// The totaliser code of an item's tax word.
std::string TotalizadorItem(const GeradorRFD& g, const std::string& palavra);

// ---------------------------------------------------------------- fiscal memory

// The E11 body from RFDTEMP\"E11_" + CRZ as 4 digits + ".TXT"; empty when
// the file is missing. Returns 1.
std::int32_t LeLinhaE11(std::string& corpo, const std::string& crz);
// The E11 body from the printer's counters; the first failing read's result.
std::int32_t MontaLinhaContadores(std::string& corpo);
// The E11 body made from a Storage line (74 columns).
std::string CorpoE11DaLinha(const std::string& linha);
// The E02, E05 to E10 lines of a fiscal-memory reading, appended to
// RFDTEMP\"RFD.DAT"; records 10 and 11 rebuilt.
void LeRegistrosMemoriaFiscal(const GeradorRFD& g, const std::vector<std::string>& linhas);

// Lines for RFDTEMP\"RFD.DAT", a working file of the run: to the system,
// not flushed to the disk one append at a time. FalhaArquivo on failure.
void AnexaAoRFDDat(const std::string& texto);

// ---------------------------------------------------------------- final step

// E00 and E01 appended to "RFD.DAT", then the final file and, when
// `copia`, its copy: 1, or 0 with -8 when the copy cannot be written to
// PathRFD.
std::int32_t GeraArquivoFinalRFD(GeradorRFD& g, bool copia);
// The CRZ range of E01 from the earlier file's E01 line (nullptr: none).
void FaixaCRZ(const std::string* linhaE01, const std::string& crz, std::string& inicial, std::string& final);

// ---------------------------------------------------------------- the device

// What the run asks of the printer, in printer mode.
std::int32_t CapturaFitaDetalhe(const std::string& destino, const std::string& cooInicial,
                                const std::string& cooFinal);
std::int32_t ConverteFitaDetalhe(const std::string& origem, const std::string& destino,
                                 const std::string& cooInicial, const std::string& cooFinal);
std::int32_t CapturaLeitura(const std::string& destino);

// The whole run (RFD_ConvertedaMFD).
std::int32_t ExecutaGeradorRFD(const std::string& crz);

}  // namespace mavro::rfd
