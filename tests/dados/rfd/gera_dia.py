#!/usr/bin/env python3
"""Writes the fixture day of the RFD generator (folder dia/): the text lines of
the print image of one Z reduction's documents as the host or the capture
leaves them in RFDTEMP ("DETALHE.TXT"), a fiscal-memory reading
("LEITMF.TXT"), and the Storage inputs of the tax table and the counters
("ALQ_0012.TXT", "E11_0012.TXT"). Code page 1252, CR LF; "acr" + 0x82 +
"scimo" keeps the printer's own byte, as the capture leaves it. The amounts are
worked out here from the documents, so the reduction's totals reconcile with
the coupons (see the comments of reducao_z).

    python3 tests/dados/rfd/gera_dia.py
"""
import os

DIA = "14/01/2027"
LARGURA = 48


def col(*campos):
    """(column, text) pairs, 1-based, in order."""
    s = ""
    for c, t in campos:
        assert len(s) <= c - 1, (s, c, t)
        s = s.ljust(c - 1) + t
    return s


def direita(rotulo, valor, largura=LARGURA):
    return rotulo + valor.rjust(largura - len(rotulo))


def item57(texto, valor):
    """A full item line: 57 characters, the value before the degree sign."""
    linha = texto + (valor + "\u00b0").rjust(57 - len(texto))
    assert len(linha) == 57, linha
    return linha


class Dia:
    def __init__(self):
        self.linhas = []

    def add(self, *ls):
        for l in ls:
            assert len(l) <= 57, l
            self.linhas.append(l)

    def contribuinte(self):
        self.add("          MERCADO BOM PRE\u00c7O LTDA",
                 "PRA\u00c7A DA S\u00c9, 100 - S\u00c9",
                 "S\u00c3O PAULO - SP        CEP:01001-000",
                 "CNPJ:12.345.678/0001-90",
                 "IE:111.111.111.111    IM:22.222.222",
                 "-" * LARGURA)

    def cabecalho(self, hora, rotulo, contador, coo):
        self.contribuinte()
        self.add(col((1, DIA), (12, hora), (23, rotulo + ":"), (27, contador), (39, "COO:"), (43, coo)))

    def rodape(self, hora):
        self.add("-" * LARGURA,
                 "MD-5:3A5F0C2B9D8E7F6A1B2C3D4E5F607182",
                 "MAVRO      QM4                  ECF-PDV",
                 "VERS\u00c3O:01.00.08   ECF:001   LJ:0001",
                 col((1, "OPR:MARIA"), (29, DIA), (40, hora)),
                 col((1, "FAB:MV0312345678A"), (47, "BR")))


def leitura_x(d):
    d.cabecalho("08:00:10", "GNF", "000040", "000101")
    d.add("                   LEITURA  X",
          "CONTADORES",
          direita("Geral de Opera\u00e7\u00e3o N\u00e3o Fiscal:", "000040"),
          direita("Cupom Fiscal:", "000049"),
          "TOTALIZADORES",
          direita("VENDA BRUTA DI\u00c1RIA:", "0,00"))
    d.rodape("08:00:14")


def cupom_com_ajustes(d):
    # Items 25,00 + 8,90 + 0,50 + 13,50; item 1 gets 0,50 more, item 2
    # 0,90 less, item 3 is cancelled: subtotal 47,00, less 1,00 = 46,00.
    d.cabecalho("10:15:42", "CCF", "000050", "000102")
    d.add("CNPJ/CPF consumidor: 123.456.789-09",
          "NOME: JOSE DA SILVA",
          "                CUPOM FISCAL",
          "ITEM C\u00d3DIGO        DESCRI\u00c7\u00c3O",
          "QTD.UN.  VL.UNIT(R$) ST            VL.ITEM(R$)",
          item57("001 7891000100103 ARROZ TIPO1 5KG 2UNx12,50 T01", "25,00"),
          item57("002 7891000200200 FEIJAO 1KG 1UNx8,90 T01 A", "8,90"),
          "003 123 PAO FRANCES UN T01 0,50\u00b0",
          "004 4567 BISCOITO RECHEADO SABOR",
          "CHOCOLATE 200G",
          "                    3UN x 4,500 T02 A     13,50\u00b0",
          direita("acr\u201ascimo item 001", "+0,50"),
          direita("desconto item 002", "-0,90"),
          direita("item cancelado:003", "-0,50"),
          direita("SUBTOTAL R$", "47,00"),
          direita("DESCONTO R$", "-1,00"),
          direita("TOTAL R$", "46,00"),
          direita("Dinheiro", "20,00"),
          direita("Cartao Credito", "30,00"),
          direita("TROCO R$", "4,00"))
    d.add("-" * LARGURA, "OBRIGADO PELA PREFER\u00caNCIA! \"VOLTE SEMPRE\"")
    d.rodape("10:16:03")


def cupom_cancelado(d):
    d.cabecalho("10:20:00", "CCF", "000051", "000103")
    d.add("                CUPOM FISCAL",
          "ITEM C\u00d3DIGO        DESCRI\u00c7\u00c3O",
          item57("001 7891000300307 LEITE INTEGRAL 1L 1UNx4,20 T01", "4,20"),
          direita("TOTAL R$", "4,20"),
          direita("Dinheiro", "4,20"))
    d.rodape("10:20:20")
    d.cabecalho("10:21:00", "CCF", "000051", "000104")
    d.add("                CUPOM FISCAL",
          "                CANCELAMENTO",
          direita("COO DO CUPOM CANCELADO:", "000103"),
          direita("VALOR DA OPERACAO CANCELADA:", "4,20"))
    d.rodape("10:21:05")


def cupom_tres_pagamentos(d):
    # 15,90 + 8,70 + 0,10 = 24,70, plus 0,30 = 25,00, paid in three parts.
    d.cabecalho("11:02:33", "CCF", "000052", "000105")
    d.add("                CUPOM FISCAL",
          "ITEM C\u00d3DIGO        DESCRI\u00c7\u00c3O",
          item57("001 0001 CAFE TORRADO 500G 1UNx15,90 F1", "15,90"),
          item57("002 0002 ACUCAR REFINADO 1KG 2UNx4,35 I1", "8,70"),
          "003 0003 SACOLA UN T01 0,10\u00b0",
          direita("SUBTOTAL R$", "24,70"),
          direita("acr\u201ascimo R$", "+0,30"),
          direita("TOTAL R$", "25,00"),
          direita("Dinheiro", "5,00"),
          direita("Cartao Debito", "10,00"),
          direita("Cheque", "10,00"))
    d.rodape("11:03:01")


def relatorio_gerencial(d):
    d.cabecalho("12:30:00", "GNF", "000041", "000106")
    d.add("              RELATORIO GERENCIAL",
          "GRG:000007",
          "CONFERENCIA DE CAIXA",
          direita("Dinheiro em caixa:", "25,00"))
    d.rodape("12:30:05")


def comprovante_nao_fiscal(d):
    d.cabecalho("13:00:00", "GNF", "000042", "000107")
    d.add("            COMPROVANTE NAO-FISCAL",
          direita("02 SUPRIMENTO", "100,00"),
          direita("Dinheiro", "100,00"))
    d.rodape("13:00:04")


def comprovante_credito(d):
    d.cabecalho("14:10:00", "GNF", "000043", "000108")
    d.add("         COMPROVANTE CREDITO OU DEBITO",
          "CDC:000003",
          direita("COO DO CUPOM:", "000105"),
          direita("Cartao Debito", "10,00"))
    d.rodape("14:10:30")


def reducao_z(d):
    # The counter's label must not read as the title "REDUÇÃO  Z".
    # Tax totals are the coupons' item values with the coupon discount and
    # surcharge shared by value: 32,89 + 13,21 + 16,09 + 8,81 = 71,00, the
    # two coupons not cancelled. Gross sales 76,80 = 71,00 + 1,90 of
    # discounts + 4,70 cancelled - 0,80 of surcharges. Cash 125,00 = 25,00
    # of coupons + 100,00 of the non-fiscal receipt.
    d.cabecalho("22:00:00", "GNF", "000044", "000109")
    d.add("                REDU\u00c7\u00c3O  Z",
          direita("MOVIMENTO DO DIA:", DIA),
          "CONTADORES",
          col((1, "CONTADOR DE REDU\u00c7\u00d5ES Z (CRZ):"), (43, "000012")),
          col((1, "CONTADOR DE REINICIO DE OPERA\u00c7\u00c3O:"), (43, "000002")),
          direita("Geral de Opera\u00e7\u00e3o N\u00e3o Fiscal:", "000044"),
          direita("Cupom Fiscal:", "000052"),
          "TOTALIZADORES",
          col((1, "TOTALIZADOR GERAL:"), (34, "R$ 1.234.644,69")),
          direita("VENDA BRUTA DI\u00c1RIA:", "76,80"),
          "ICMS",
          "TOTALIZADOR    VALOR(R$)       IMPOSTO(R$)",
          col((1, "T01=18,00%"), (26, "32,89"), (41, "5,92")),
          col((1, "T02=12,00%"), (26, "13,21"), (41, "1,59")),
          col((1, "S03=05,00%"), (27, "0,00"), (41, "0,00")),
          direita("SUBSTITUI\u00c7\u00c3O TRIBUT\u00c1RIA ICMS:", "16,09"),
          direita("ISENTO ICMS:", "8,81"),
          direita("N\u00c3O INCID\u00d2NCIA ICMS:", "0,00"),
          direita("DESCONTO ICMS:", "1,90"),
          direita("ACR\u00c9SCIMO ICMS:", "0,80"),
          direita("CANCELAMENTO ICMS:", "4,70"),
          direita("TOTAL OPERA\u00c7\u00d5ES N\u00c3O-FISCAIS", "100,00"),
          "TOTALIZADORES N\u00c3O FISCAIS",
          "N  TOTALIZADOR     CONT          VALOR(R$)",
          col((1, "01 SANGRIA"), (19, "0000"), (38, "0,00")),
          col((1, "02 SUPRIMENTO"), (19, "0001"), (36, "100,00")),
          "-" * LARGURA,
          "MEIOS DE PAGAMENTO",
          "    MEIO                VALOR(R$)",
          col((5, "Dinheiro"), (29, "125,00")),
          col((5, "Cartao Credito"), (30, "30,00")),
          col((5, "Cartao Debito"), (30, "10,00")),
          col((5, "Cheque"), (30, "10,00")),
          col((5, "TROCO"), (31, "4,00")))
    d.rodape("22:00:04")


def leitura_mf():
    d = Dia()
    d.cabecalho("22:05:00", "GNF", "000045", "000110")
    d.add("           LEITURA MEMORIA FISCAL",
          "                    COMPLETA",
          "REDU\u00c7\u00c3O INICIAL: 0001     REDU\u00c7\u00c3O FINAL: 0001",
          "-" * LARGURA,
          "                    USU\u00c1RIOS",
          col((1, "Usuario:"), (9, "01"), (13, "CRO:"), (17, "001"), (22, "01/12/2026"), (34, "09:00:00")),
          "CNPJ:  11.111.111/0001-11",
          "IE:    ISENTO",
          col((1, "Usuario:"), (9, "02"), (13, "CRO:"), (17, "002"), (22, "05/01/2027"), (34, "08:30:00")),
          "CNPJ:  12.345.678/0001-90",
          "IE:    111.111.111.111",
          "CODIFICA\u00c7\u00c3O GT:",
          "a partir de 01/12/2026 09:00:00",
          "  ".join("%d=%s" % (n, "MAVROSTEIN"[n]) for n in range(10)),
          "SOFTWARE B\u00c1SICO:",
          "01.00.05 01/12/2026   09:00:00",
          "01.00.08 05/01/2027   08:30:00",
          col((1, "MOEDA:R$"), (12, "01/12/2026"), (23, "09:00:00")),
          "MFD: MFD000000000123",
          "REINICIO  OPERA\u00c7\u00c3O",
          "001  01/12/2026 09:00:00  002# 05/01/2027 08:30:00",
          "IMPRESS\u00c3O FITA DETALHE",
          "DATA        HORA      COO INICIAL  COO FINAL",
          col((1, "20/12/2026"), (13, "16:00:00"), (24, "000001"), (36, "000030")),
          "CNPJ:12.345.678/0001-90",
          col((1, "10/01/2027"), (13, "17:45:00"), (24, "000031"), (36, "000100")),
          "CNPJ:12.345.678/0001-90",
          "REDU\u00c7\u00d5ES DI\u00c1RIAS",
          "CRZ  COO    DATA        VENDA BRUTA(R$)",
          col((1, "0012"), (6, "000109"), (13, DIA), (24, "76,80".rjust(18))))
    d.rodape("22:05:09")
    return d


def main():
    pasta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dia")
    os.makedirs(pasta, exist_ok=True)
    d = Dia()
    for f in (leitura_x, cupom_com_ajustes, cupom_cancelado, cupom_tres_pagamentos, relatorio_gerencial,
              comprovante_nao_fiscal, comprovante_credito, reducao_z):
        f(d)

    def grava(nome, linhas):
        with open(os.path.join(pasta, nome), "wb") as f:
            f.write(b"".join(l.encode("cp1252") + b"\r\n" for l in linhas))

    grava("DETALHE.TXT", d.linhas)
    grava("LEITMF.TXT", leitura_mf().linhas)
    grava("ALQ_0012.TXT", ["T0000T1800T1200S0500"])
    e11 = "000012" "000002" "000109" "000044" "000052" "000007" "000003" "000000000123464469" "14012027" "220004"
    assert len(e11) == 74
    grava("E11_0012.TXT", [e11])


if __name__ == "__main__":
    main()
