// An Ato COTEPE file of a small month for the tests of the Sintegra
// converter: two reductions, 1 and 120, in the order a final file has them
// (each E12 before its E13 lines, each E14 before its E15 lines), with lines
// that give nothing among them. Its lines are written by the record layouts
// from the field values below.
#pragma once

#include <string>
#include <vector>

#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/rfd/registros.h"
#include "frame/formatos.h"

namespace suporte {

// The lines of a text of a fiscal file that start with a record type.
inline std::vector<std::string> LinhasDoTipo(const std::string& texto, const std::string& tipo) {
    std::vector<std::string> r;
    for (const std::string& l : mavro::DivideLinhas(texto))
        if (l.compare(0, tipo.size(), tipo) == 0) r.push_back(l);
    return r;
}

inline const std::string kFabAto = "MV0000000000001";

template <class R>
inline void CabecalhoAto(R& r) {
    r.NumeroFabricacao = kFabAto;
    r.ModeloECF = "MAVRO KOV";
    r.NumeroUsuario = "1";
}

inline std::string AtoE12(const char* crz, const char* coo, const char* data, const char* vendaBruta) {
    mavro::rfd::TRegistroE12 r;
    CabecalhoAto(r);
    r.CRZ = crz;
    r.COO = coo;
    r.CRO = "1";
    r.DataMovimento = data;
    r.DataEmissao = data;
    r.HoraEmissao = "235900";
    r.VendaBruta = vendaBruta;
    return mavro::rfd::LinhaE12(r);
}
inline std::string AtoE13(const char* crz, const char* totalizador, const char* valor) {
    mavro::rfd::TRegistroE13 r;
    CabecalhoAto(r);
    r.CRZ = crz;
    r.Totalizador = totalizador;
    r.Valor = valor;
    return mavro::rfd::LinhaE13(r);
}
inline std::string AtoE14(const char* coo, const char* data, const char* cancelado) {
    mavro::rfd::TRegistroE14 r;
    CabecalhoAto(r);
    r.COO = coo;
    r.DataEmissao = data;
    r.Subtotal = "900";
    r.Cancelado = cancelado;
    return mavro::rfd::LinhaE14(r);
}
inline std::string AtoE15(const char* coo, const char* item, const char* codigo, const char* totalizador) {
    mavro::rfd::TRegistroE15 r;
    CabecalhoAto(r);
    r.COO = coo;
    r.NumeroItem = item;
    r.CodigoProduto = codigo;
    r.Descricao = "ARROZ 5KG";
    r.Quantidade = "2000";
    r.Unidade = "UN";
    r.ValorUnitario = "450";
    r.ValorTotal = "900";
    r.Totalizador = totalizador;
    r.Cancelado = "N";
    r.CasasDecimaisQuantidade = "3";
    r.CasasDecimaisValor = "2";
    return mavro::rfd::LinhaE15(r);
}

// The whole file, CR LF lines.
inline std::string AtoCotepe() {
    mavro::rfd::TRegistroE00 e00;
    mavro::rfd::TRegistroE12 z;
    CabecalhoAto(z);
    mavro::rfd::TRegistroE01 e01;
    e01.NumeroSequencialECF = "1";
    mavro::rfd::TRegistroE02 e02;
    CabecalhoAto(e02);
    e02.CNPJ = "00000000000191";
    e02.IE = "111111111111";
    e02.GT = "1234567";
    const std::vector<std::string> linhas = {
        mavro::rfd::LinhaE01(e01, e00, z),
        mavro::rfd::LinhaE02(e02),
        AtoE12("1", "10", "20100114", "12345"),
        AtoE12("120", "4600", "20100115", "5000"),
        AtoE13("1", "01T1800", "10000"),
        AtoE13("1", "OPNF", "500"),
        AtoE13("1", "AT", "300"),
        AtoE13("1", "F1", "0"),
        AtoE13("1", "Can-T", "150"),
        AtoE13("1", "02S0500", "700"),
        AtoE13("120", "01T1800", "2000"),
        AtoE13("999", "I1", "400"),  // no reduction of its own: the date looked up last
        AtoE14("5", "20100114", "N"),
        AtoE14("6", "20100114", "S"),
        AtoE14("4550", "20100115", "N"),
        AtoE15("5", "1", "7891000", "01T1800"),
        AtoE15("5", "2", "7891001", "FS1"),
        AtoE15("6", "1", "7891002", "01T1800"),  // of a cancelled coupon
        AtoE15("4550", "1", "7891003", "F1"),
        AtoE15("7777", "1", "7891004", "01T0700"),  // no coupon of its own
        "e15" + AtoE15("5", "3", "7891005", "01T1800").substr(3),
        " " + AtoE12("2", "20", "20100116", "1"),
        "E16" + std::string(80, '0'),
        "E21" + std::string(80, '0'),
        "",
        "X12",
    };
    std::string t;
    for (const std::string& l : linhas) t += l + "\r\n";
    return t;
}

}  // namespace suporte
