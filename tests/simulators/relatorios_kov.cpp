/*
 * Answers the report commands and keeps a record of what was issued. Atende first serves an open
 * gerencial report with its text and closing words, and sends everything else to Documento, which
 * opens a report, performs a reduction or passes a reading on to Emite. The register
 * "TipoDocEmEmissao" must follow `aberto_`: it is set on opening and returns to 0 on closing, and
 * a nonzero value blocks other documents. The printer's own methods at the end switch this on and
 * give access to it.
 */
#include "tests/simulators/relatorios_kov.h"

#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/texto_simulador.h"

namespace sim {

namespace {

ResultadoKOV Erro(int numero, const std::string& circunstancia) { return ErroKOV(numero, "ErroCMD", circunstancia); }

// "#hh:mm:ss#" of a time of day.
std::optional<HoraKOV> LeHora(const std::string& v) {
    // The length is tested first, so the indexes that follow are within the text. "#14:05:09#" has
    // its colons at 3 and 6 and gives 14, 5 and 9.
    if (v.size() != 10 || v[0] != '#' || v[9] != '#' || v[3] != ':' || v[6] != ':') return std::nullopt;
    const auto h = texto::Inteiro<int>(v.substr(1, 2));
    const auto m = texto::Inteiro<int>(v.substr(4, 2));
    const auto s = texto::Inteiro<int>(v.substr(7, 2));
    if (!h || !m || !s || *h < 0 || *h > 23 || *m < 0 || *m > 59 || *s < 0 || *s > 59) return std::nullopt;
    return HoraKOV{*h, *m, *s};
}

// A counter not stored yet counts as 0, so its first increment gives 1.
void Incrementa(RegistrosKOV& r, const char* nome) { r.DefineInteiro(nome, r.Inteiro(nome).value_or(0) + 1); }

bool Capturada(const std::string& parametros) {
    const auto d = ParametroKOV(parametros, "Destino");
    return d && texto::IguaisSemCaixa(*d, "S");
}

}  // namespace

void RelatoriosKOV::DefineImagem(ImagemKOV tipo, std::string bytes) { imagens_[tipo] = std::move(bytes); }

void RelatoriosKOV::Emite(const std::string& comando, const std::string& parametros, RegistrosKOV& r) {
    const bool capturada = Capturada(parametros);
    // Readings that are not captured are recorded as well, before anything else happens.
    leituras_.push_back(LeituraKOV{comando, parametros, capturada});
    // The detail tape is a copy of documents already issued.
    if (comando != "EMITELEITURAFITADETALHE") Incrementa(r, "COO");
    // Without capture the store's print is left as it was.
    if (!capturada) return;
    // Documento lets only three commands through to here, so the last branch can only be the
    // detail tape.
    const ImagemKOV tipo = comando == "EMITELEITURAX"    ? ImagemKOV::LeituraX
                           : comando == "EMITELEITURAMF" ? ImagemKOV::MemoriaFiscal
                                                         : ImagemKOV::FitaDetalhe;
    const auto it = imagens_.find(tipo);
    r.DefineImpressao(it == imagens_.end() ? std::string() : it->second, tamanhoPedaco_);
}

std::optional<ResultadoKOV> RelatoriosKOV::Atende(const std::string& comando, const std::string& parametros,
                                                  RegistrosKOV& r) {
    // With no report open, these two words fall through to Documento, which returns nullopt for
    // them.
    if (aberto_) {
        if (comando == "IMPRIMETEXTO") {
            aberto_->textos.push_back(TextoKOV(ParametroKOV(parametros, "TextoLivre").value_or("")));
            return OkKOV();
        }
        if (comando == "ENCERRADOCUMENTO") {
            aberto_->operador = TextoKOV(ParametroKOV(parametros, "Operador").value_or(""));
            fechados_.push_back(std::move(*aberto_));
            // Moving the report out leaves the optional engaged, so without the reset later text
            // would still go to a closed report.
            aberto_.reset();
            r.DefineInteiro("TipoDocEmEmissao", 0);
            return OkKOV();
        }
    }
    return Documento(comando, parametros, r);
}

std::optional<ResultadoKOV> RelatoriosKOV::Documento(const std::string& comando, const std::string& parametros,
                                                     RegistrosKOV& r) {
    if (comando != "EMITELEITURAX" && comando != "EMITEREDUCAOZ" && comando != "EMITELEITURAMF" &&
        comando != "EMITELEITURAFITADETALHE" && comando != "ABREGERENCIAL")
        return std::nullopt;
    // The detail tape is read from memory, whatever is being printed.
    if (comando != "EMITELEITURAFITADETALHE" && r.Inteiro("TipoDocEmEmissao").value_or(0) != 0)
        return Erro(kErroDocumentoEmEmissaoKOV, "Documento em emissao");

    // The number and the table are both checked before any change, so a refused opening uses up no
    // COO or GRG.
    if (comando == "ABREGERENCIAL") {
        const auto cod = ParametroKOV(parametros, "CodGerencial");
        const auto n = cod ? texto::Inteiro<int>(*cod) : std::nullopt;
        if (!n) return ErroKOV(kErroRegistroKOV, "ErroCMD", "Parametro ausente ou invalido: CodGerencial");
        if (r.Gerenciais().count(*n) == 0) return Erro(kErroGerencialKOV, "Relatorio gerencial nao definido");
        aberto_ = GerencialKOV{*n, {}, {}};
        Incrementa(r, "COO");
        Incrementa(r, "GRG");
        r.DefineInteiro("TipoDocEmEmissao", kTipoDocGerencialKOV);
        return OkKOV();
    }
    if (comando == "EMITEREDUCAOZ") {
        ReducaoKOV z;
        if (const auto h = ParametroKOV(parametros, "Hora")) {
            // The time is checked before the counters move, so a bad one costs no reduction. A
            // valid one sets the clock first, and the reduction's own time is then read from it.
            const auto nova = LeHora(*h);
            if (!nova) return Erro(kErroHoraKOV, "Hora invalida");
            r.DefineHora("Hora", *nova);
            z.horaPedida = *h;
        }
        Incrementa(r, "COO");
        Incrementa(r, "CRZ");
        // Read after the increment, this is the new reduction's number: with CRZ at 41 the
        // registers below are "DataReducao[42]" and "HoraReducao[42]".
        z.crz = r.Inteiro("CRZ").value_or(0);
        const std::string n = std::to_string(z.crz);
        // A printer whose date was never set records a default DataKOV, so the register exists in
        // either case.
        r.DefineData("DataReducao[" + n + "]", r.Data("Data").value_or(DataKOV{}));
        r.DefineHora("HoraReducao[" + n + "]", r.Hora("Hora").value_or(HoraKOV{}));
        z.operador = TextoKOV(ParametroKOV(parametros, "Operador").value_or(""));
        reducoes_.push_back(std::move(z));
        return OkKOV();
    }
    Emite(comando, parametros, r);
    return OkKOV();
}

// ---------------------------------------------------------------- the printer's side

void ImpressoraKOV::AtivaRelatorios(bool ativo) {
    std::lock_guard<std::recursive_mutex> l(m_);
    relatoriosAtivos_ = ativo;
    // The register is created only when absent, so switching the reports on again during an open
    // document does not mark it as finished.
    if (ativo && !registros_.Inteiro("TipoDocEmEmissao")) registros_.DefineInteiro("TipoDocEmEmissao", 0);
}

RelatoriosKOV ImpressoraKOV::Relatorios() const {
    // The caller receives a copy made under the lock and can inspect it while the printer goes on
    // working.
    std::lock_guard<std::recursive_mutex> l(m_);
    return relatorios_;
}

void ImpressoraKOV::ComRelatorios(const std::function<void(RelatoriosKOV&)>& f) {
    std::lock_guard<std::recursive_mutex> l(m_);
    // `f` runs with the lock held, so the printer's other locking methods wait for it on other
    // threads. The mutex is recursive, so `f` itself may call them.
    f(relatorios_);
}

std::optional<ResultadoKOV> ImpressoraKOV::AtendeRelatorios(const std::string& cmd, const std::string& parametros) {
    // While reports are off, nullopt is returned and neither the records nor the registers change.
    if (!relatoriosAtivos_) return std::nullopt;
    return relatorios_.Atende(cmd, parametros, registros_);
}

}  // namespace sim
