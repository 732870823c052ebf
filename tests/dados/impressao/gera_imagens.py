#!/usr/bin/env python3
"""Writes the print-image fixtures of this folder: the bytes a command-language
printer hands out through "LeImpressao" (*.prn: code page 850, LF line ends,
ESC sequences, backslash escapes) and the text lines they must convert to
(*.txt: code page 1252, CR LF). The text is worked out here from the lines
written, not by the library, so it is a reference of its own.

    python3 tests/dados/impressao/gera_imagens.py
"""
import os

ESC = b"\x1b"
NORMAL, CONDENSADA = 48, 57
# The nine accented letters the library maps; every other byte stays.
MAPA = {0x80: 0xC7, 0x90: 0xC9, 0xA0: 0x61, 0xB5: 0xC1, 0xC6: 0xE3,
        0xC7: 0xC3, 0xD6: 0x49, 0xE0: 0xD3, 0xE5: 0xD5}


def cp850(texto):
    """The printer's bytes; the degree sign that ends item lines is its own 0xB0."""
    return b"".join(b"\xb0" if c == "\u00b0" else c.encode("cp850") for c in texto)


def convertido(dados):
    return bytes(MAPA.get(b, b) for b in dados)


class Imagem:
    def __init__(self):
        self.bytes = bytearray()
        self.texto = []

    def _linha(self, partes, largura, antes=b"", depois=b""):
        """partes: texts, and (text, bold) pairs printed bold in the middle."""
        imagem, impresso = bytearray(antes), b""
        for p in partes:
            texto, negrito = (p, False) if isinstance(p, str) else p
            b = cp850(texto)
            # A printed quote or backslash travels behind a backslash.
            escapado = b.replace(b"\\", b"\\\\").replace(b'"', b'\\"')
            imagem += (ESC + b"E1" + escapado + ESC + b"E0") if negrito else escapado
            impresso += b
        assert len(impresso) <= largura, impresso
        imagem += depois
        # A full line ends by its width; a shorter one by its LF.
        if len(impresso) < largura:
            imagem += b"\n"
        self.bytes += imagem
        self.texto.append(convertido(impresso))

    def linha(self, *partes):
        self._linha(partes, NORMAL)

    def condensada(self, texto):
        self._linha([texto], CONDENSADA, antes=ESC + b"!\x01")

    def negrito(self, texto):
        self._linha([texto], NORMAL - 1, antes=ESC + b"E1", depois=ESC + b"E0")

    def titulo(self, texto):
        self._linha([texto], NORMAL - 1, antes=ESC + b"!\x28", depois=ESC + b"!\x00")

    def tracos(self):
        self.linha("-" * NORMAL)

    def ignorado(self):
        """A printer setting with two bytes of its own, not text."""
        self.bytes += ESC + b" \x01\x02"

    def mais(self, outra):
        self.bytes += outra.bytes
        self.texto += outra.texto


def colunas(*campos):
    """(column, text) pairs, 1-based, in order."""
    s = ""
    for col, t in campos:
        assert len(s) <= col - 1, (s, col, t)
        s = s.ljust(col - 1) + t
    return s


def direita(esquerda, valor, largura=NORMAL):
    assert not esquerda or len(esquerda) + len(valor) < largura, (esquerda, valor)
    return esquerda + valor.rjust(largura - len(esquerda))


def cabecalho(img, data, hora, segundo, contador, coo):
    img.linha("          MERCADO BOM PREÇO LTDA")
    img.linha("PRAÇA DA SÉ, 100 - SÉ")
    img.linha("SÃO PAULO - SP        CEP:01001-000")
    img.linha("CNPJ:12.345.678/0001-90")
    img.linha("IE:111.111.111.111    IM:22.222.222")
    img.tracos()
    img.linha(colunas((1, data), (12, hora), (23, segundo + ":"), (27, contador), (39, "COO:"), (43, coo)))


def rodape(img, data, hora):
    img.tracos()
    img.linha("MD-5:3A5F0C2B9D8E7F6A1B2C3D4E5F607182")
    img.linha("MAVRO      MAVRO KOV          ECF-IF")
    img.linha("VERSÃO:01.00.08   ECF:001   LJ:0001")
    img.linha(colunas((1, "OPR:MARIA"), (29, data), (40, hora)))
    img.linha(colunas((1, "FAB:MV0000000000001"), (47, "BR")))


DIA = "27/12/2026"


def leitura_x():
    img = Imagem()
    cabecalho(img, DIA, "08:01:10", "GNF", "000005", "000033")
    img.negrito("                   LEITURA  X")
    img.linha("CONTADORES")
    img.linha(direita("Geral de Operação Não Fiscal:", "000005"))
    img.linha(direita("Cupom Fiscal:", "000011"))
    img.linha("TOTALIZADORES")
    img.linha(direita("VENDA BRUTA DIÁRIA:", "0,00"))
    img.linha(colunas((1, "T01=18,00%"), (16, "0,00".rjust(15)), (31, "0,00".rjust(14))))
    rodape(img, DIA, "08:01:12")
    return img


def cupom_fiscal():
    img = Imagem()
    cabecalho(img, DIA, "10:15:42", "CCF", "000012", "000034")
    img.ignorado()
    img.titulo("                CUPOM FISCAL")
    img.linha("ITEM CÓDIGO        DESCRIÇÃO")
    img.linha("QTD.UN.  VL.UNIT(R$) ST            VL.ITEM(R$)")
    img.condensada(direita("001 7891000100103 ARROZ TIPO1 5KG", "2UNx12,50 T01    25,00\u00b0", CONDENSADA))
    img.condensada(direita("002 7891000200200 FEIJAO 1KG", "1UNx8,90 T01 A      8,90\u00b0", CONDENSADA))
    img.linha("003 123 PAO FRANCES UN T01 0,50\u00b0")
    img.linha("004 4567 BISCOITO RECHEADO SABOR")
    img.linha("CHOCOLATE 200G")
    img.linha(direita("", "3UN x 4,500 T01 A     13,50\u00b0"))
    img.linha(direita("desconto item 002", "-0,90"))
    img.linha(direita("SUBTOTAL R$", "47,00"))
    img.linha("TOTAL R$", ("47,00".rjust(40), True))
    img.linha(direita("Dinheiro", "50,00"))
    img.linha(direita("TROCO R$", "3,00"))
    img.tracos()
    img.linha('OBRIGADO PELA PREFERÊNCIA! "VOLTE SEMPRE"')
    img.linha("Promoção válida até 31/12")
    rodape(img, DIA, "10:16:03")
    return img


def relatorio_gerencial():
    img = Imagem()
    cabecalho(img, DIA, "12:30:00", "GNF", "000006", "000035")
    img.negrito("              RELATORIO GERENCIAL")
    img.linha("GRG:000001")
    img.linha("CONFERENCIA DE CAIXA")
    img.linha(direita("Dinheiro em caixa:", "147,00"))
    rodape(img, DIA, "12:30:05")
    return img


def reducao_z():
    img = Imagem()
    cabecalho(img, DIA, "22:00:00", "GNF", "000007", "000036")
    img.titulo("                REDUÇÃO  Z")
    img.linha(direita("MOVIMENTO DO DIA:", DIA))
    img.linha("CONTADORES")
    img.linha(direita("CONTADOR DE REDUÇÃO Z:", "000001"))
    img.linha(direita("CONTADOR DE REINÍCIO DE OPERAÇÃO:", "000001"))
    img.linha(direita("Geral de Operação Não Fiscal:", "000007"))
    img.linha(direita("Cupom Fiscal:", "000012"))
    img.linha(direita("Comprovante de Crédito ou Débito:", "000000"))
    img.linha(direita("Relatório Gerencial:", "000001"))
    img.linha("TOTALIZADORES")
    img.linha(direita("TOTALIZADOR GERAL:", "R$ 1.234.567,89"))
    img.linha(direita("VENDA BRUTA DIÁRIA:", "47,90"))
    img.linha("ICMS")
    img.linha("TOTALIZADOR    VALOR(R$)       IMPOSTO(R$)")
    img.linha(colunas((1, "T01=18,00%"), (16, "47,00".rjust(15)), (31, "8,46".rjust(14))))
    img.linha(colunas((1, "T02=12,00%"), (16, "0,00".rjust(15)), (31, "0,00".rjust(14))))
    for rotulo, valor in [("SUBSTITUIÇÃO TRIBUTÁRIA ICMS:", "0,00"), ("ISENTO ICMS:", "0,00"),
                          ("NÃO INCIDÊNCIA ICMS:", "0,00"), ("DESCONTO ICMS:", "0,90"),
                          ("ACRÉSCIMO ICMS:", "0,00"), ("CANCELAMENTO ICMS:", "0,00"),
                          ("TOTAL OPERAÇÕES NÃO-FISCAIS", "100,00")]:
        img.linha(direita(rotulo, valor))
    img.linha("TOTALIZADORES NÃO FISCAIS")
    img.linha("N  TOTALIZADOR     CONT          VALOR(R$)")
    img.linha(colunas((1, "01"), (4, "SANGRIA"), (19, "0000"), (30, "0,00".rjust(12))))
    img.linha(colunas((1, "02"), (4, "SUPRIMENTO"), (19, "0001"), (30, "100,00".rjust(12))))
    img.tracos()
    img.linha("MEIOS DE PAGAMENTO")
    img.linha("    MEIO                VALOR(R$)")
    img.linha(colunas((5, "Dinheiro"), (24, "147,00".rjust(12))))
    img.linha(colunas((5, "Cartao Credito"), (24, "0,00".rjust(12))))
    img.linha(colunas((5, "TROCO"), (24, "3,00".rjust(12))))
    rodape(img, DIA, "22:00:04")
    return img


def leitura_mf():
    img = Imagem()
    cabecalho(img, DIA, "22:05:00", "GNF", "000008", "000037")
    img.negrito("           LEITURA MEMORIA FISCAL")
    img.linha("                    COMPLETA")
    img.linha("REDUÇÃO INICIAL: 0001     REDUÇÃO FINAL: 0001")
    img.tracos()
    img.linha("                    USUÁRIOS")
    img.linha(colunas((1, "Usuario:"), (9, "01"), (13, "CRO:"), (17, "001"), (22, "01/12/2026"), (34, "09:00:00")))
    img.linha("CNPJ:  12.345.678/0001-90")
    img.linha("IE:    111.111.111.111")
    img.linha("CODIFICAÇÃO GT:")
    img.linha("a partir de 01/12/2026 09:00:00")
    img.linha("  ".join("%d=%s" % (n, "ABCDEFGHIJ"[n]) for n in range(10)))
    img.linha("SOFTWARE BÁSICO:")
    img.linha("01.00.05 01/12/2026   09:00:00")
    img.linha("01.00.08 15/12/2026   14:30:00")
    img.linha(colunas((1, "MOEDA:R$"), (12, "01/12/2026"), (23, "09:00:00")))
    img.linha("MFD: MFD000000000001")
    img.linha("REINÍCIO  OPERAÇÃO")
    img.condensada("001  01/12/2026 09:00:00  002# 15/12/2026 14:30:00")
    img.linha("IMPRESSÃO FITA DETALHE")
    img.linha("DATA        HORA      COO INICIAL  COO FINAL")
    img.linha(colunas((1, "20/12/2026"), (13, "16:00:00"), (24, "000001"), (36, "000030")))
    img.linha("CNPJ:12.345.678/0001-90")
    img.linha("REDUÇÕES DIÁRIAS")
    img.linha("CRZ  COO    DATA        VENDA BRUTA(R$)")
    img.linha(colunas((1, "0001"), (6, "000036"), (13, DIA), (24, "47,90".rjust(18))))
    rodape(img, DIA, "22:05:09")
    return img


def fita_detalhe():
    """The detail tape of the day's documents, the Z reduction last."""
    img = Imagem()
    for parte in (leitura_x(), cupom_fiscal(), relatorio_gerencial(), reducao_z()):
        img.mais(parte)
    return img


def main():
    pasta = os.path.dirname(os.path.abspath(__file__))
    for nome, fazer in [("leitura_x", leitura_x), ("cupom_fiscal", cupom_fiscal),
                        ("reducao_z", reducao_z), ("leitura_mf", leitura_mf),
                        ("fita_detalhe", fita_detalhe)]:
        img = fazer()
        with open(os.path.join(pasta, nome + ".prn"), "wb") as f:
            f.write(bytes(img.bytes))
        with open(os.path.join(pasta, nome + ".txt"), "wb") as f:
            f.write(b"".join(l + b"\r\n" for l in img.texto))


if __name__ == "__main__":
    main()
