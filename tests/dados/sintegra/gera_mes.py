#!/usr/bin/env python3
"""Writes ATO_MES.TXT, the Ato COTEPE file of a month and a half of one
printer (reductions 1 to 14, 25 August to 30 September 2010) that the
Sintegra conversion test turns into SINT.TXT and SINTEGRA.TXT (flags 0x1C:
60D, 60I and 60R), the two files beside it.

The days follow one another as the generator's final files do, each sorted
(E00, E01, E02, E12, E13, E14, E15, E16, E21), with what the conversion has
to take as it comes: the first reduction (no printer read for its first
COO), a reduction whose previous one the printer cannot answer for,
totalisers of every kind (zero amounts, "AT", "OPNF", ISS), cancelled
coupons and items, "FS1" items (no 60I, no 75), prices of three decimals,
product codes that differ only in case, accented descriptions, a product
with two descriptions, the same item twice, an E13 and an E15 without their
reduction or coupon, and lines that give nothing (E16, E21, a lower-case
"e", a blank line, a line too short for its type).

A product is cancelled only on a day after one it was sold on, so its
record 75 is a sold item's whichever item the assembly keeps.

The expected files come from the library as it stood when they were made;
this script writes only the input:

    python3 tests/dados/sintegra/gera_mes.py
"""
import os
import random

AQUI = os.path.dirname(os.path.abspath(__file__))
FAB = "MV0312345678A"
MODELO = "MAVRO KOV"


def n(valor, largura):
    d = "".join(c for c in str(valor) if c.isdigit())
    return d[-largura:].rjust(largura, "0") if largura else ""


def a(valor, largura):
    return str(valor)[:largura].ljust(largura)


def cabecalho(tipo, usuario=True):
    return tipo + a(FAB, 20) + a("", 1) + a(MODELO, 20) + (n(1, 2) if usuario else "")


def e00():
    return ("E00" + a(FAB, 20) + a("", 1) + n(1, 2) + a("ECF-IF", 7) + a("MAVRO", 20) + a(MODELO, 20) + n(12, 6) +
            n(1, 2) + n("11222333000144", 14) + n("123456789", 14) + n("", 14) + a("SOFTWARE HOUSE LTDA", 40) +
            a("PDV", 40) + a("1.0", 10) + a("", 42) + a("", 42))


def e01(ordem, crz, data):
    return ("E01" + a(FAB, 20) + a("", 1) + a("ECF-IF", 7) + a("MAVRO", 20) + a(MODELO, 20) + a("01.00.03", 10) +
            n("20090101", 8) + n("120000", 6) + n(ordem, 3) + n("12345678000199", 14) + a("TDM", 3) + n(crz, 6) +
            n(crz, 6) + n(data, 8) + n(data, 8) + a("01.02.28", 8) + a("AC1704 01.00.00", 15))


def e02(gt):
    return (cabecalho("E02", False) + n("12345678000199", 14) + a("0012345678", 14) +
            a("MERCADO S\xc3O JO\xc3O LTDA", 40) + a("RUA DAS FLORES, 123", 120) + n("20090101", 8) +
            n("080000", 6) + n(1, 6) + n(gt, 18) + n(1, 2))


def e12(crz, coo, data, venda):
    return (cabecalho("E12") + n(crz, 6) + n(coo, 6) + n(1, 6) + n(data, 8) + n(data, 8) + n("235900", 6) +
            n(venda, 14) + "N")


def e13(crz, totalizador, valor):
    return cabecalho("E13") + n(crz, 6) + a(totalizador, 7) + n(valor, 13)


def e14(coo, ccf, data, subtotal, cancelado):
    return (cabecalho("E14") + n(ccf, 6) + n(coo, 6) + n(data, 8) + n(subtotal, 14) + n(0, 13) + "V" + n(0, 13) +
            "V" + n(subtotal, 14) + cancelado + n(0, 13) + "D" + a("", 40) + n("", 14))


def e15(coo, ccf, item, codigo, descricao, quantidade, unidade, unitario, total, totalizador, cancelado, casas):
    return (cabecalho("E15") + n(coo, 6) + n(ccf, 6) + n(item, 3) + a(codigo, 14) + a(descricao, 100) +
            n(quantidade, 7) + a(unidade, 3) + n(unitario, 8) + n(0, 8) + n(0, 8) + n(total, 14) +
            a(totalizador, 7) + cancelado + n(0, 7) + n(0, 13) + n(0, 13) + "T" + "3" + str(casas))


def e16(coo, crz, data):
    return (cabecalho("E16") + n(coo, 6) + n(0, 6) + n(0, 6) + n(0, 4) + n(crz, 6) + "RZ" + n(data, 8) +
            n("235900", 6))


def e21(coo, ccf, valor):
    return (cabecalho("E21") + n(coo, 6) + n(ccf, 6) + n(0, 6) + a("DINHEIRO", 15) + n(valor, 13) + "N" +
            n(0, 13))


# code, description, unit, totaliser, unit price, decimals of the price
PRODUTOS = [
    ("7891000100103", "ARROZ TIPO 1 5KG", "UN", "01T1800", 1890, 2),
    ("7891000200200", "FEIJ\xc3O CARIOCA 1KG", "KG", "02T0700", 789, 2),
    ("7891000300307", "A\xc7\xdaCAR CRISTAL 2KG", "UN", "01T1800", 455, 2),
    ("7891000400404", "CAF\xc9 TORRADO 500G", "UN", "03T1200", 1295, 2),
    ("7891000500501", "\xd3LEO DE SOJA 900ML", "UN", "02T0700", 699, 2),
    ("ABC10", "PARAFUSO SEXTAVADO", "CX", "01T1800", 1250, 2),
    ("abc10", "parafuso sextavado miudo", "CX", "01T1800", 1100, 2),
    ("20", "QUEIJO MINAS KG", "KG", "01T1800", 32990, 3),
    ("21", "PRESUNTO FATIADO KG", "KG", "02T0700", 25505, 3),
    ("900", "CONSERTO DE RELOGIO", "SV", "04S0500", 3000, 2),
    ("901", "AFIACAO", "SV", "04S0500", 800, 2),
    ("7891000600608", "CERVEJA LATA 350ML", "UN", "F1", 329, 2),
    ("7891000700705", "LEITE EM PO", "UN", "I1", 1549, 2),
    ("7891000800802", "LIVRO DIDATICO", "UN", "N1", 4500, 2),
    ("7891000900909", "RECARGA CELULAR", "UN", "FS1", 2000, 2),
    ("7891001000109", "SABAO EM PO 1KG", "UN", "01T1800", 899, 2),
    ("7891001100106", "DETERGENTE 500ML", "UN", "02T0700", 219, 2),
    ("7891001200203", "PAPEL HIGIENICO 4UN", "PC", "03T1200", 599, 2),
    ("30", "BANANA PRATA KG", "KG", "I1", 499, 2),
    ("31", "TOMATE KG", "KG", "I1", 679, 2),
]

# movement dates of reductions 1 to 14 (two months: the period ends on 30 September)
DIAS = ["20100825", "20100826", "20100827", "20100830", "20100831", "20100901", "20100902", "20100903",
        "20100906", "20100910", "20100915", "20100920", "20100929", "20100930"]


def escreve():
    aleatorio = random.Random(2010)
    linhas = []
    coo = 1
    ccf = 0
    gt = 5000000
    vendidos = {}  # product code -> first date it was sold
    for indice, data in enumerate(DIAS):
        crz = indice + 1
        linhas += [e00(), e01(2 if crz == 9 else 1, crz, data), e02(gt)]
        cupons = []
        totais = {}
        for _ in range(aleatorio.randint(4, 7)):
            coo += 1
            ccf += 1
            itens = []
            for item in range(1, aleatorio.randint(1, 5) + 1):
                codigo, descricao, unidade, totalizador, unitario, casas = aleatorio.choice(PRODUTOS)
                if codigo == "7891000300307" and crz >= 10:
                    descricao = "ACUCAR CRISTAL 2KG PACOTE"
                quantidade = aleatorio.choice([1000, 1000, 2000, 3000, 500, 1250, 12345])
                total = quantidade * unitario // (1000 if casas == 2 else 10000)
                cancelado = "N"
                if codigo in vendidos and vendidos[codigo] < data and aleatorio.random() < 0.15:
                    cancelado = "S"
                itens.append([item, codigo, descricao, quantidade, unidade, unitario, total, totalizador,
                              cancelado, casas])
            # a coupon is cancelled only when each of its products sold on an earlier day
            cancelado = "N"
            if all(i[1] in vendidos and vendidos[i[1]] < data for i in itens) and aleatorio.random() < 0.3:
                cancelado = "S"
            for i in itens:
                if cancelado == "N" and i[8] == "N":
                    vendidos.setdefault(i[1], data)
                    totais[i[7]] = totais.get(i[7], 0) + i[6]
            subtotal = sum(i[6] for i in itens)
            cupons.append((coo, ccf, subtotal, cancelado, itens))
        coo += 1  # the reduction's own COO
        venda = sum(totais.values())
        gt += venda
        linhas.append(e12(crz, coo, data, venda))
        for totalizador in ["01T1800", "02T0700", "03T1200", "04S0500", "F1", "I1", "N1", "FS1"]:
            if totalizador in totais or crz % 3 == 0:
                linhas.append(e13(crz, totalizador, totais.get(totalizador, 0)))
        linhas += [e13(crz, "Can-T", 150 * crz), e13(crz, "Can-S", 25), e13(crz, "DT", 100),
                   e13(crz, "AT", 50), e13(crz, "OPNF", 1000), e13(crz, "IS1", 0)]
        for c in cupons:
            linhas.append(e14(c[0], c[1], data, c[2], c[3]))
        for c in cupons:
            for i in c[4]:
                linhas.append(e15(c[0], c[1], *i))
        if crz == 4:
            # the same item twice
            c = cupons[0]
            linhas.append(e15(c[0], c[1], *c[4][0]))
        if crz == 7:
            # an item and a totaliser whose coupon and reduction are not in the file
            linhas.append(e15(999990, 0, 1, "7891000100103", "ARROZ TIPO 1 5KG", 1000, "UN", 1890, 1890, "01T1800",
                              "N", 2))
            linhas.append(e13(99, "01T1800", 777))
        linhas.append(e16(coo, crz, data))
        for c in cupons:
            linhas.append(e21(c[0], c[1], c[2]))
        if crz == 5:
            linhas += ["e12 linha em minusculas", "", "E1", "X" + e12(crz, coo, data, venda)]
    with open(os.path.join(AQUI, "ATO_MES.TXT"), "wb") as f:
        f.write("".join(l + "\r\n" for l in linhas).encode("cp1252"))


if __name__ == "__main__":
    escreve()
