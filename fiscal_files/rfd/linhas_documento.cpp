#include "fiscal_files/rfd/linhas_documento.h"

#include <utility>
#include <vector>

#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/sintegra.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro::rfd {

namespace {

// The lines of one call, gathered per file and appended once per file at
// the end: the files see the same lines in the same order, without one
// open and flush per line.
class Saida {
public:
    void Anexa(const std::string& arquivo, const std::string& linha) {
        std::string& t = Texto(arquivo);
        t += linha;
        t += "\r\n";
    }
    void Apaga(const std::string& arquivo) {
        Texto(arquivo).clear();
        if (std::map<std::string, std::string>* m = ParciaisEmMemoria())
            m->erase(arquivo);
        else
            ApagaArquivoSeExiste(arquivo);
    }
    // Every file gets its lines even when one of them fails. They are
    // working files, read back within the same conversion, whose final file
    // goes to the disk: they need not wait for it one by one.
    void Grava() {
        std::string falha;
        std::map<std::string, std::string>* memoria = ParciaisEmMemoria();
        for (auto& p : pendentes_) {
            if (p.second.empty()) continue;
            if (memoria && p.first != ArquivoSint())
                (*memoria)[p.first] += p.second;
            else if (!plat::AnexaArquivo(p.first, p.second, plat::Descarga::Sistema) && falha.empty())
                falha = p.first;
            p.second.clear();
        }
        if (!falha.empty()) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(falha));
    }

private:
    std::string& Texto(const std::string& arquivo) {
        for (auto& p : pendentes_)
            if (p.first == arquivo) return p.second;
        pendentes_.emplace_back(arquivo, std::string());
        return pendentes_.back().second;
    }
    std::vector<std::pair<std::string, std::string>> pendentes_;
};

// A signed amount of a field; 0 when it is not a number.
std::int64_t Valor(const std::string& texto) {
    const std::string t = SemBrancos(texto);
    const bool negativo = !t.empty() && t[0] == '-';
    const std::string d = negativo || (!t.empty() && t[0] == '+') ? t.substr(1) : t;
    if (d.empty() || d.size() > 18 || !VerificaNumerico(d)) return 0;
    const std::int64_t v = std::stoll(d);
    return negativo ? -v : v;
}

// The coupon's E14 line in its file replaced, the other lines kept; with a
// cancelled coupon its item lines are marked cancelled too.
bool ParcialExiste(const std::string& arquivo) {
    const std::map<std::string, std::string>* m = ParciaisEmMemoria();
    return m ? m->count(arquivo) > 0 : plat::ArquivoExiste(arquivo);
}

void SubstituiLinhaE14(const std::string& arquivo, const std::string& linhaE14, bool cancelado) {
    std::string texto;
    std::map<std::string, std::string>* memoria = ParciaisEmMemoria();
    if (memoria)
        texto = (*memoria)[arquivo];
    else if (!plat::LeArquivo(arquivo, texto))
        throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(arquivo));
    std::string saida;
    bool substituida = false;
    for (std::string l : DivideLinhas(texto)) {
        if (l.compare(0, 3, "E14") == 0) {
            l = linhaE14;
            substituida = true;
        }
        if (cancelado && l.compare(0, 3, "E15") == 0 && l.size() > 230) l[230] = 'S';
        saida += l + "\r\n";
    }
    if (!substituida) saida += linhaE14 + "\r\n";
    if (memoria)
        (*memoria)[arquivo] = saida;
    else if (!plat::GravaArquivo(arquivo, saida))
        throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(arquivo));
}

void Escreve(Saida& saida) {
    EstadoRfd& e = Rfd();
    const std::string extensao = ExtensaoDataRFD(e.DataMovimentoRFD);
    const std::string pasta = MontaPastaRFDTemp();
    // The lines of one document all go to its file: its name is made once.
    std::string cooAnterior, arquivoAnterior;
    auto parcial = [&](const std::string& coo) -> const std::string& {
        if (arquivoAnterior.empty() || coo != cooAnterior) {
            cooAnterior = coo;
            arquivoAnterior = pasta + "RFD" + PreencheZerosEsquerda(coo, 6) + extensao;
        }
        return arquivoAnterior;
    };
    bool apagar = true;
    auto documento = [&](const std::string& coo, const std::string& linha, bool substitui) {
        const std::string arquivo = parcial(coo);
        if (substitui && apagar) {
            saida.Apaga(arquivo);
            apagar = false;
        }
        saida.Anexa(arquivo, linha);
    };
    const bool sintegra = Configuracao().SintegraAtivo != 0;
    auto sint = [&](const std::string& chave, const std::string& registro) {
        if (sintegra) saida.Anexa(ArquivoSint(), chave + registro);
    };

    if (ContaRegistrosE(TipoE12) > 0 && LeRegistroE(TipoE12, 0)) {
        const TRegistroE12& z = e.RegistroE12;
        documento(z.COO, LinhaE12(z), true);
        e.DataChaveSintegra = PreencheZerosEsquerda(z.DataMovimento, 8);
        sint(ChaveSintegra("02", e.DataChaveSintegra, "02"),
             LinhaRegistro60M(Registro60MDaReducao(z, e.RegistroE01, e.RegistroE02)));
    }

    for (int i = 0, n = ContaRegistrosE(TipoE13); i < n; ++i) {
        if (!LeRegistroE(TipoE13, i)) continue;
        TRegistroE13& t = e.RegistroE13;
        documento(t.COO, LinhaE13(t), false);
        if (PreencheZerosEsquerda(t.Valor, 13) == std::string(13, '0')) continue;
        t.Totalizador = SemBrancos(t.Totalizador);
        e.DataChaveSintegra = PreencheZerosEsquerda(e.RegistroE12.DataMovimento, 8);
        TRegistro60A a;
        if (Registro60ADoTotalizador(t, e.RegistroE12, a))
            sint(ChaveSintegra("02", e.DataChaveSintegra, "03"), LinhaRegistro60A(a));
    }

    // The coupon's rules for its items hold only when its E14 is in this call.
    bool temCupom = false;
    if (ContaRegistrosE(TipoE14) > 0 && LeRegistroE(TipoE14, 0)) {
        temCupom = true;
        TRegistroE14& c = e.RegistroE14;
        // In 64 bits; a total below zero is no amount and is written as 0.
        const std::int64_t total = Valor(c.Subtotal) - Valor(c.Desconto) + Valor(c.Acrescimo);
        c.ValorTotal = std::to_string(total < 0 ? 0 : total);
        const std::string linha = LinhaE14(c);
        const std::string arquivo = parcial(c.COO);
        if (apagar && ContaRegistrosE(TipoE15) == 0 && ContaRegistrosE(TipoE21) == 0 && ParcialExiste(arquivo)) {
            SubstituiLinhaE14(arquivo, linha, c.Cancelado == "S");
            apagar = false;
        } else {
            documento(c.COO, linha, true);
        }
    }

    for (int i = 0, n = ContaRegistrosE(TipoE15); i < n; ++i) {
        if (!LeRegistroE(TipoE15, i)) continue;
        TRegistroE15& item = e.RegistroE15;
        if (temCupom && e.RegistroE14.Cancelado == "S") item.Cancelado = "S";
        if (EmBranco(item.Descricao)) item.Descricao = "ERRO DESCRICAO";
        documento(item.COO, LinhaE15(item), false);
        const std::string data = temCupom ? e.RegistroE14.DataEmissao.Texto() : e.DataMovimentoRFD;
        e.DataChaveSintegra = PreencheZerosEsquerda(data, 8);
        if (!sintegra) continue;
        const std::string situacao = SituacaoTributaria60I(item.Totalizador, item.Cancelado == "S");
        sint(ChaveSintegra("02", e.DataChaveSintegra, "06"), LinhaRegistro60I(Registro60IDoItem(item, data, situacao)));
        sint(ChaveSintegra("04", e.DataChaveSintegra, "07"), LinhaRegistro75(Registro75DoItem(item, data, situacao)));
    }

    for (int i = 0, n = ContaRegistrosE(TipoE21); i < n; ++i)
        if (LeRegistroE(TipoE21, i)) documento(e.RegistroE21.COO, LinhaE21(e.RegistroE21), true);

    if (ContaRegistrosE(TipoE16) > 0 && LeRegistroE(TipoE16, 0))
        documento(e.RegistroE16.COO, LinhaE16(e.RegistroE16), true);

    for (int i = 0, n = ContaRegistrosE(TipoE17); i < n; ++i)
        if (LeRegistroE(TipoE17, i)) documento(e.RegistroE17.COO, LinhaE17(e.RegistroE17), false);

    for (int i = 0, n = ContaRegistrosE(TipoE18); i < n; ++i)
        if (LeRegistroE(TipoE18, i)) documento(e.RegistroE18.COO, LinhaE18(e.RegistroE18), false);
}

}  // namespace

void GeraArquivosRFD() {
    Saida saida;
    try {
        Escreve(saida);
    } catch (...) {
        // What was built up to the failure still reaches its files.
        try {
            saida.Grava();
        } catch (...) {
        }
        throw;
    }
    saida.Grava();
}

}  // namespace mavro::rfd
