#!/usr/bin/env python3
"""Writes the fixture day of the RFD generator (folder dia/) from one source,
the print images of the printer (the Imagem class of
../impressao/gera_imagens.py: code page 850 bytes, the printer's control
sequences, backslash escapes):

- fita_detalhe.prn: the detail tape of CRZ 12's documents, what
  "EmiteLeituraFitaDetalhe" hands out; leitura_mf.prn: the fiscal-memory
  reading the generator emits, what "EmiteLeituraMF" hands out;
- DETALHE.TXT and LEITMF.TXT: the text lines they convert to, worked out
  here (code page 1252, CR LF), the Storage-mode inputs of the same day; the
  printer's own bytes that the conversion leaves (0x82 of acréscimo, 0xD2 of
  NÃO INCIDÊNCIA) come out of it;
- ALQ_0012.TXT and E11_0012.TXT: the Storage inputs of the tax table and of
  the counters, the values the simulated printer answers (the counters as
  they stand after the reading the run emits: COO 110, GNF 45).

The amounts are worked out from the documents, so the reduction's totals
reconcile with the coupons (see the comments of reducao_z).

    python3 tests/dados/rfd/gera_dia.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "impressao"))
from gera_imagens import CONDENSADA, Imagem, cabecalho, colunas, direita  # noqa: E402
import gera_imagens  # noqa: E402

DIA = "14/01/2027"
MODELO = "MAVRO      QM4                  ECF-PDV"
FABRICACAO = "MV0312345678A"


def rodape(img, hora):
    gera_imagens.rodape(img, DIA, hora, MODELO, FABRICACAO)


def item57(texto, valor):
    """A full item line of the condensed print: 57 characters, the value
    before the degree sign."""
    linha = texto + (valor + "\u00b0").rjust(CONDENSADA - len(texto))
    assert len(linha) == CONDENSADA, linha
    return linha


def leitura_x(img):
    cabecalho(img, DIA, "08:00:10", "GNF", "000040", "000101")
    img.negrito("                   LEITURA  X")
    img.linha("CONTADORES")
    img.linha(direita("Geral de Operação Não Fiscal:", "000040"))
    img.linha(direita("Cupom Fiscal:", "000049"))
    img.linha("TOTALIZADORES")
    img.linha(direita("VENDA BRUTA DIÁRIA:", "0,00"))
    rodape(img, "08:00:14")


def cupom_com_ajustes(img):
    # Items 25,00 + 8,90 + 0,50 + 13,50; item 1 gets 0,50 more, item 2
    # 0,90 less, item 3 is cancelled: subtotal 47,00, less 1,00 = 46,00.
    cabecalho(img, DIA, "10:15:42", "CCF", "000050", "000102")
    img.linha("CNPJ/CPF consumidor: 123.456.789-09")
    img.linha("NOME: JOSE DA SILVA")
    img.titulo("                CUPOM FISCAL")
    img.linha("ITEM CÓDIGO        DESCRIÇÃO")
    img.linha("QTD.UN.  VL.UNIT(R$) ST            VL.ITEM(R$)")
    img.condensada(item57("001 7891000100103 ARROZ TIPO1 5KG 2UNx12,50 T01", "25,00"))
    img.condensada(item57("002 7891000200200 FEIJAO 1KG 1UNx8,90 T01 A", "8,90"))
    img.linha("003 123 PAO FRANCES UN T01 0,50\u00b0")
    img.linha("004 4567 BISCOITO RECHEADO SABOR")
    img.linha("CHOCOLATE 200G")
    img.linha(direita("", "3UN x 4,500 T02 A     13,50\u00b0"))
    img.linha(direita("acréscimo item 001", "+0,50"))
    img.linha(direita("desconto item 002", "-0,90"))
    img.linha(direita("item cancelado:003", "-0,50"))
    img.linha(direita("SUBTOTAL R$", "47,00"))
    img.linha(direita("DESCONTO R$", "-1,00"))
    img.linha("TOTAL R$", ("46,00".rjust(40), True))
    img.linha(direita("Dinheiro", "20,00"))
    img.linha(direita("Cartao Credito", "30,00"))
    img.linha(direita("TROCO R$", "4,00"))
    img.tracos()
    img.linha('OBRIGADO PELA PREFERÊNCIA! "VOLTE SEMPRE"')
    rodape(img, "10:16:03")


def cupom_cancelado(img):
    cabecalho(img, DIA, "10:20:00", "CCF", "000051", "000103")
    img.titulo("                CUPOM FISCAL")
    img.linha("ITEM CÓDIGO        DESCRIÇÃO")
    img.condensada(item57("001 7891000300307 LEITE INTEGRAL 1L 1UNx4,20 T01", "4,20"))
    img.linha(direita("TOTAL R$", "4,20"))
    img.linha(direita("Dinheiro", "4,20"))
    rodape(img, "10:20:20")
    cabecalho(img, DIA, "10:21:00", "CCF", "000051", "000104")
    img.titulo("                CUPOM FISCAL")
    img.titulo("                CANCELAMENTO")
    img.linha(direita("COO DO CUPOM CANCELADO:", "000103"))
    img.linha(direita("VALOR DA OPERACAO CANCELADA:", "4,20"))
    rodape(img, "10:21:05")


def cupom_tres_pagamentos(img):
    # 15,90 + 8,70 + 0,10 + 5,30 = 30,00, plus 0,30 = 30,30, paid in three
    # parts. The newspaper is not subject to ICMS (N1).
    cabecalho(img, DIA, "11:02:33", "CCF", "000052", "000105")
    img.titulo("                CUPOM FISCAL")
    img.linha("ITEM CÓDIGO        DESCRIÇÃO")
    img.condensada(item57("001 0001 CAFE TORRADO 500G 1UNx15,90 F1", "15,90"))
    img.condensada(item57("002 0002 ACUCAR REFINADO 1KG 2UNx4,35 I1", "8,70"))
    img.linha("003 0003 SACOLA UN T01 0,10\u00b0")
    img.condensada(item57("004 0004 JORNAL DO DIA 1UNx5,30 N1", "5,30"))
    img.linha(direita("SUBTOTAL R$", "30,00"))
    img.linha(direita("acréscimo R$", "+0,30"))
    img.linha(direita("TOTAL R$", "30,30"))
    img.linha(direita("Dinheiro", "10,30"))
    img.linha(direita("Cartao Debito", "10,00"))
    img.linha(direita("Cheque", "10,00"))
    rodape(img, "11:03:01")


def relatorio_gerencial(img):
    cabecalho(img, DIA, "12:30:00", "GNF", "000041", "000106")
    img.negrito("              RELATORIO GERENCIAL")
    img.linha("GRG:000007")
    img.linha("CONFERENCIA DE CAIXA")
    img.linha(direita("Dinheiro em caixa:", "25,00"))
    rodape(img, "12:30:05")


def comprovante_nao_fiscal(img):
    cabecalho(img, DIA, "13:00:00", "GNF", "000042", "000107")
    img.negrito("            COMPROVANTE NAO-FISCAL")
    img.linha(direita("02 SUPRIMENTO", "100,00"))
    img.linha(direita("Dinheiro", "100,00"))
    rodape(img, "13:00:04")


def comprovante_credito(img):
    cabecalho(img, DIA, "14:10:00", "GNF", "000043", "000108")
    img.negrito("         COMPROVANTE CREDITO OU DEBITO")
    img.linha("CDC:000003")
    img.linha(direita("COO DO CUPOM:", "000105"))
    img.linha(direita("Cartao Debito", "10,00"))
    rodape(img, "14:10:30")


def reducao_z(img):
    # Tax totals are the coupons' item values with the coupon discount and
    # surcharge shared by value: T01 32,89 (32,79 + 0,10), T02 13,21, F1
    # 16,06, I1 8,79, N1 5,35; 76,30 in all, the two coupons not cancelled.
    # Gross sales 82,10 = 76,30 + 1,90 of discounts + 4,70 cancelled - 0,80
    # of surcharges; the grand total 1.234.567,89 before it. Cash 130,30 =
    # 30,30 of coupons + 100,00 of the non-fiscal receipt.
    cabecalho(img, DIA, "22:00:00", "GNF", "000044", "000109")
    gera_imagens.imprime_reducao(
        img, DIA, "000012", "000002", [("Geral de Operação Não Fiscal:", "000044"), ("Cupom Fiscal:", "000052")],
        "R$ 1.234.649,99", "82,10",
        [("T01=18,00%", "32,89", "5,92"), ("T02=12,00%", "13,21", "1,59"), ("S03=05,00%", "0,00", "0,00")],
        [("SUBSTITUIÇÃO TRIBUTÁRIA ICMS:", "16,06"), ("ISENTO ICMS:", "8,79"), ("NÃO INCIDÊNCIA ICMS:", "5,35"),
         ("SUBSTITUIÇÃO TRIBUTÁRIA ISSQN:", "0,00"), ("ISENTO ISSQN:", "0,00"), ("NÃO INCIDÊNCIA ISSQN:", "0,00"),
         ("DESCONTO ICMS:", "1,90"), ("ACRÉSCIMO ICMS:", "0,80"), ("CANCELAMENTO ICMS:", "4,70"),
         ("CANCELAMENTO ISSQN:", "0,00"), ("TOTAL OPERAÇÕES NÃO-FISCAIS", "100,00")],
        [("01", "SANGRIA", "0000", "0,00"), ("02", "SUPRIMENTO", "0001", "100,00")],
        [("Dinheiro", "130,30"), ("Cartao Credito", "30,00"), ("Cartao Debito", "10,00"), ("Cheque", "10,00"),
         ("TROCO", "4,00")],
        # A sub-heading is no totaliser.
        subtitulos=["DESCONTOS NÃO-FISCAIS"])
    rodape(img, "22:00:04")


def leitura_mf():
    img = Imagem()
    cabecalho(img, DIA, "22:05:00", "GNF", "000045", "000110")
    img.negrito("           LEITURA MEMORIA FISCAL")
    img.linha("                    COMPLETA")
    img.linha("REDUÇÃO INICIAL: 0001     REDUÇÃO FINAL: 0001")
    img.tracos()
    img.linha("                    USUÁRIOS")
    img.linha(colunas((1, "Usuario:"), (9, "01"), (13, "CRO:"), (17, "001"), (22, "01/12/2026"), (34, "09:00:00")))
    img.linha("CNPJ:  11.111.111/0001-11")
    img.linha("IE:    ISENTO")
    img.linha(colunas((1, "Usuario:"), (9, "02"), (13, "CRO:"), (17, "002"), (22, "05/01/2027"), (34, "08:30:00")))
    img.linha("CNPJ:  12.345.678/0001-90")
    img.linha("IE:    111.111.111.111")
    img.linha("CODIFICAÇÃO GT:")
    img.linha("a partir de 01/12/2026 09:00:00")
    img.linha("  ".join("%d=%s" % (n, "MAVROSTEIN"[n]) for n in range(10)))
    img.linha("SOFTWARE BÁSICO:")
    img.linha("01.00.05 01/12/2026   09:00:00")
    img.linha("01.00.08 05/01/2027   08:30:00")
    img.linha(colunas((1, "MOEDA:R$"), (12, "01/12/2026"), (23, "09:00:00")))
    img.linha("MFD: MFD000000000123")
    img.linha("REINÍCIO  OPERAÇÃO")
    img.condensada("001  01/12/2026 09:00:00  002# 05/01/2027 08:30:00")
    img.linha("IMPRESSÃO FITA DETALHE")
    img.linha("DATA        HORA      COO INICIAL  COO FINAL")
    img.linha(colunas((1, "20/12/2026"), (13, "16:00:00"), (24, "000001"), (36, "000030")))
    img.linha("CNPJ:12.345.678/0001-90")
    img.linha(colunas((1, "10/01/2027"), (13, "17:45:00"), (24, "000031"), (36, "000100")))
    img.linha("CNPJ:12.345.678/0001-90")
    img.linha("REDUÇÕES DIÁRIAS")
    img.linha("CRZ  COO    DATA        VENDA BRUTA(R$)")
    img.linha(colunas((1, "0012"), (6, "000109"), (13, DIA), (24, "82,10".rjust(18))))
    rodape(img, "22:05:09")
    return img


def fita_detalhe():
    img = Imagem()
    for f in (leitura_x, cupom_com_ajustes, cupom_cancelado, cupom_tres_pagamentos, relatorio_gerencial,
              comprovante_nao_fiscal, comprovante_credito, reducao_z):
        f(img)
    return img


def main():
    pasta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dia")
    os.makedirs(pasta, exist_ok=True)

    def grava(nome, dados):
        with open(os.path.join(pasta, nome), "wb") as f:
            f.write(dados)

    def texto(linhas):
        return b"".join(l + b"\r\n" for l in linhas)

    for prn, txt, img in [("fita_detalhe.prn", "DETALHE.TXT", fita_detalhe()),
                          ("leitura_mf.prn", "LEITMF.TXT", leitura_mf())]:
        grava(prn, bytes(img.bytes))
        grava(txt, texto(img.texto))
    grava("ALQ_0012.TXT", texto([b"T0000T1800T1200S0500"]))
    # CRZ, CRO, COO, GNF, CCF, GRG, CFD, GT, date, time of the printer.
    e11 = "000012" "000002" "000110" "000045" "000052" "000007" "000003" "000000000123464999" "14012027" "220510"
    assert len(e11) == 74
    grava("E11_0012.TXT", texto([e11.encode("ascii")]))


if __name__ == "__main__":
    main()
