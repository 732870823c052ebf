// What each export does, as mavro.h tells a host developer: one row per
// export of the table (a second name takes its export's), in the table's
// order. Each says what the call does, the form of each input that has one
// and every result beyond 1 and 0 (0: failed, the status in
// Mavro_RetornoImpressora), with the bits or states of integer outputs. The
// generator refuses an export without a row and a row without an export;
// the outputs and their sizes come from the table itself.
//
// Forms used throughout: an amount is digits with two implied decimals ("450"
// and "4,50" both go out as 4,50); a quantity of three decimals likewise
// ("1500" is 1,500); a date is DDMMYY or DD/MM/YYYY; an item, department or
// slot number, a tax code and a payment-method code travel without quotes
// and are refused with -2 "Parametro invalido" when they hold a blank, ";",
// "{", "}", a double quote, "=" or a control character. Results -5 (port did
// not open) and -8 (exchange folder or file missing) come from any export
// that speaks to the printer. No include guard: expanded once per use.

// ---------------------------------------------------------------- Status, operator and port test
MV_DESCREVE(Mavro_RetornoImpressora,
            "The code and message of the last operation's status, for any printer and before any other call (0 "
            "and an empty message). Always 1; nothing is sent.")
MV_DESCREVE(Mavro_ProgramaOperador,
            "Keeps the operator's name, sent with every document closed from now on. Always 1; nothing is sent.")
MV_DESCREVE(Mavro_IniciaPorta,
            "Writes [Sistema] Porta = \"COM\" + the number in characters 4 and 5 of porta (\"COM5\"; 1 when they "
            "are no number) to MAVRO.INI, then tests that the port opens: 1, or -5.")
MV_DESCREVE(Mavro_AbrePortaSerial,
            "Tests that the printer's port of MAVRO.INI opens, and closes it again: 1, or -5 with \"Erro Abertura "
            "Porta Serial\".")

// ---------------------------------------------------------------- Coupon, payment and non-fiscal documents
MV_DESCREVE(Mavro_IdentificaConsumidor,
            "Keeps the consumer's identification (CPF or CNPJ), name and address in ID.TXT for the closing of the "
            "next coupon or linked voucher. Always 1 on the command-language printers; nothing is sent.")
MV_DESCREVE(Mavro_VendeItem,
            "Sells one item. aliquota: a tax code of up to 2 characters (\"FF\", \"II\", \"NN\", \"FS\", \"IS\", "
            "\"NS\" or a slot such as \"00\") or a rate with implied decimals (\"1800\" = 18,00 %). quantidade by "
            "tipoQuantidade: \"I\" whole units (digits only), \"F\" implied three decimals (\"1,25\" goes out as "
            "0,125), any other text is the unit and quantidade a decimal (\"1,5\" = 1,500). valorUnitario: implied "
            "decimals, three when casasDecimais is 3, else two. desconto: a decimal amount, a percentage when "
            "tipoDesconto is \"%\"; 0 gives none. A long description left by Mavro_AumentaDescricaoItem is used "
            "in place of descricao.")
MV_DESCREVE(Mavro_VendeItemDepartamento,
            "Sells one item of a department. aliquota as in Mavro_VendeItem; valorUnitario and quantidade are "
            "decimals (\"10\" goes out as 10,000); acrescimo and desconto decimal amounts (only the discount when "
            "both are given); departamento the department's number; unidade the unit (\"UN\", \"KG\", ...).")
MV_DESCREVE(Mavro_AcrescimoDescontoItemMFD,
            "A surcharge (tipo \"A\") or discount (any other tipo) on item number item: valor an amount with "
            "implied decimals, a percentage when modo is \"%\".")
MV_DESCREVE(Mavro_CancelaAcrescimoDescontoItemMFD,
            "Cancels the surcharge or discount on item number item; primeiro is not used.")
MV_DESCREVE(Mavro_CancelaItemAnterior, "Cancels the last item sold.")
MV_DESCREVE(Mavro_CancelaItemGenerico, "Cancels item number item of the open coupon.")
MV_DESCREVE(Mavro_AumentaDescricaoItem,
            "Keeps a long description (AUMENTA.TXT) that the next Mavro_VendeItem prints in place of its own. "
            "Always 1; nothing is sent.")
MV_DESCREVE(Mavro_FechaCupomResumido,
            "Closes the coupon in one call: pays the whole subtotal with forma (a payment method, as in "
            "Mavro_EfetuaFormaPagamento) and prints mensagem.")
MV_DESCREVE(Mavro_FechaCupom,
            "Closes the coupon: a surcharge (tipo \"A\") or discount on the subtotal as in "
            "Mavro_IniciaFechamentoCupom, one payment of valorPago with forma (none when forma is empty), then "
            "the closing with mensagem; the result is the closing's.")
MV_DESCREVE(Mavro_IniciaFechamentoCupom,
            "Starts the closing with a surcharge (tipo \"A\") or discount (any other tipo) on the subtotal: valor "
            "an amount with implied decimals, a percentage when modo is \"%\"; a zero valor sends nothing (1).")
MV_DESCREVE(Mavro_IniciaFechamentoCupomMFD,
            "Starts the closing: tipo \"A\" a surcharge of valorAcrescimo, \"D\" a discount of valorDesconto, any "
            "other tipo both; amounts with implied decimals, percentages when modo is \"%\". tipo \"X\" is refused "
            "(-2).")
MV_DESCREVE(Mavro_AcrescimoDescontoSubtotalMFD,
            "A surcharge (tipo \"A\") or discount (any other tipo) on the subtotal: valor an amount with implied "
            "decimals when modo is \"$\", a percentage for any other modo.")
MV_DESCREVE(Mavro_CancelaAcrescimoDescontoSubtotalMFD,
            "Cancels the surcharge or discount on the subtotal; the argument is not used.")
MV_DESCREVE(Mavro_EfetuaFormaPagamento,
            "One payment: forma \"Dinheiro\" (any case) is cash, digits or \"-2\" a method code, any other text "
            "a method's name; valor an amount with implied decimals.")
MV_DESCREVE(Mavro_EfetuaFormaPagamentoDescricaoForma,
            "One payment as Mavro_EfetuaFormaPagamento, with up to 80 characters of texto printed beside it.")
MV_DESCREVE(Mavro_EfetuaFormaPagamentoMFD,
            "One payment as Mavro_EfetuaFormaPagamento; parcelas and descricao are not sent.")
MV_DESCREVE(Mavro_CupomAdicionalMFD, "Prints the additional copy of the coupon just closed.")
MV_DESCREVE(Mavro_CancelaCupom, "Cancels the open coupon, or the last one closed.")
MV_DESCREVE(Mavro_EstornoFormasPagamento,
            "Moves valor (sent as given) from payment method origem to destino, each a method as in "
            "Mavro_EfetuaFormaPagamento; 0 without sending when a method is not found.")
MV_DESCREVE(Mavro_AberturaDoDia,
            "Opens the day: an X reading, then, when valor (implied decimals) is not zero, a cash-in (suprimento) "
            "of valor with forma.")
MV_DESCREVE(Mavro_AbreComprovanteNaoFiscalVinculado,
            "Opens a credit or debit voucher linked to a payment: forma the payment method (code or name), valor "
            "its amount (implied decimals), coo the coupon's number; each only when given.")
MV_DESCREVE(Mavro_UsaComprovanteNaoFiscalVinculado, "Prints texto in the open linked voucher.")
MV_DESCREVE(Mavro_FechaComprovanteNaoFiscalVinculado, "Closes the linked voucher.")
MV_DESCREVE(Mavro_Suprimento,
            "A cash-in (suprimento) of valor (implied decimals) with forma (cash when empty), on the non-fiscal "
            "totalizer [Sistema] SUPRIMENTO. Every step is sent; a failure reports the first one.")
MV_DESCREVE(Mavro_Sangria,
            "A cash-out (sangria) of valor (implied decimals) in cash, on the non-fiscal totalizer [Sistema] "
            "SANGRIA. Every step is sent; a failure reports the first one.")
MV_DESCREVE(Mavro_RecebimentoNaoFiscal,
            "A non-fiscal receipt in one call: totalizer codigo (its number), valor (implied decimals) paid with "
            "forma. Every step is sent; a failure reports the first one.")
MV_DESCREVE(Mavro_EfetuaRecebimentoNaoFiscalMFD,
            "One item of the open non-fiscal receipt: totalizer codigo (its number), valor with implied decimals.")
MV_DESCREVE(Mavro_AbreRecebimentoNaoFiscalMFD,
            "Opens a non-fiscal receipt with the consumer's identification, name and address (each may be empty).")
MV_DESCREVE(Mavro_AcrescimoDescontoSubtotalRecebimentoMFD,
            "A surcharge or discount on the receipt's subtotal, as Mavro_AcrescimoDescontoSubtotalMFD.")
MV_DESCREVE(Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD,
            "Starts closing the receipt, as Mavro_IniciaFechamentoCupomMFD.")
MV_DESCREVE(Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD,
            "Cancels the surcharge or discount on the receipt's subtotal; the argument is not used.")
MV_DESCREVE(Mavro_FechaRecebimentoNaoFiscalMFD, "Prints mensagem and closes the non-fiscal receipt.")
MV_DESCREVE(Mavro_CancelaRecebimentoNaoFiscalMFD,
            "Cancels the non-fiscal receipt, as Mavro_CancelaCupom; the arguments are not used.")
MV_DESCREVE(Mavro_EstornoNaoFiscalVinculadoMFD,
            "Reverses the linked voucher of the current document number (COO); the arguments are not used.")
MV_DESCREVE(Mavro_ReimpressaoNaoFiscalVinculadoMFD, "Reprints the last linked voucher.")
MV_DESCREVE(Mavro_SegundaViaNaoFiscalVinculadoMFD, "Prints the second copy of the last linked voucher.")
MV_DESCREVE(Mavro_AbreComprovanteNaoFiscalVinculadoMFD,
            "Opens a linked voucher as Mavro_AbreComprovanteNaoFiscalVinculado; cpf, nome and endereco are not "
            "sent.")
MV_DESCREVE(Mavro_AcrescimoItemNaoFiscalMFD,
            "A surcharge (tipo \"A\") or discount on item number item of the non-fiscal receipt: valor with "
            "implied decimals, a percentage when modo is \"%\".")
MV_DESCREVE(Mavro_CancelaAcrescimoNaoFiscalMFD,
            "Cancels the surcharge or discount on item number item of the receipt; segundo is not used.")
MV_DESCREVE(Mavro_CancelaItemNaoFiscalMFD, "Cancels item number item of the non-fiscal receipt.")

// ---------------------------------------------------------------- Readings, reports, fiscal files and the port
MV_DESCREVE(Mavro_LeituraX, "Prints the X reading.")
MV_DESCREVE(Mavro_LeituraXSerial,
            "Takes the X reading from the printer as text into IMPRESSAO.TXT in the Path folder, not printed.")
MV_DESCREVE(Mavro_ReducaoZ,
            "The Z reduction. hora (HHMMSS or HH:MM:SS) sets the printer's clock, five minutes at most per "
            "reduction; an empty hora with [Sistema] CorrigeRelogioZ on takes the computer's time within 30 "
            "minutes (60 from March to September). data is not used. With [Sistema] GERA_RFD_REDZ 1 the RFD file "
            "of the new reduction is built.")
MV_DESCREVE(Mavro_AbreRelatorioGerencial, "Opens the first management report the printer has defined.")
MV_DESCREVE(Mavro_FechaRelatorioGerencial, "Closes the management report.")
MV_DESCREVE(Mavro_LeituraMemoriaFiscalData,
            "Prints the fiscal-memory reading between two dates (DDMMYY or DD/MM/YYYY); tipo \"C\" complete, any "
            "other simplified.")
MV_DESCREVE(Mavro_LeituraMemoriaFiscalReducao,
            "Prints the fiscal-memory reading between two reduction numbers (CRZ); tipo \"C\" complete, any other "
            "simplified.")
MV_DESCREVE(Mavro_LeituraMemoriaFiscalSerialData,
            "Takes the fiscal-memory reading between two dates (DDMMYY or DD/MM/YYYY) as text into IMPRESSAO.TXT "
            "in the Path folder; tipo \"S\" simplified, any other complete.")
MV_DESCREVE(Mavro_LeituraMemoriaFiscalSerialReducao,
            "Takes the fiscal-memory reading between two reduction numbers as text into IMPRESSAO.TXT in the Path "
            "folder; tipo \"S\" simplified, any other complete.")
MV_DESCREVE(Mavro_DataHoraSoftwareBasico,
            "The date (DDMMYY) and time (HHMMSS) of the printer's basic software, from a fiscal-memory reading "
            "taken into LEITMF.TXT in the Path folder.")
MV_DESCREVE(Mavro_DataHoraReducao,
            "The date (DDMMYY) and time (HHMMSS) of the last Z reduction.")
MV_DESCREVE(Mavro_FormatoDadosMFD,
            "Converts the print image of the last detail-tape download (Mavro_DownloadMFD, same folder) into "
            "destino: formato \"1\" rich text, any other plain text. -8 when origem does not exist; the last four "
            "arguments are not used.")
MV_DESCREVE(Mavro_InicioFimGTsMFD,
            "The grand total at the start of the day and now (implied decimals). On the other printer families: "
            "0 and no status of its own.")
MV_DESCREVE(Mavro_InicioFimCOOsMFD,
            "The first document number (COO) of the day and the current one. On the other printer families: 0 "
            "and no status of its own.")
MV_DESCREVE(Mavro_FechamentoDoDia,
            "Closes the day: reads the day's first and current COO and grand total, makes the Z reduction and "
            "writes the four values to 60M.TXT in the Path folder.")
MV_DESCREVE(Mavro_RelatorioTipo60Analitico,
            "Writes the analytic type-60 report of the last Z reduction to RETORNO.TXT in the Path folder.")
MV_DESCREVE(Mavro_RelatorioTipo60Mestre,
            "Writes the master type-60 report of the last Z reduction to RETORNO.TXT in the Path folder.")
MV_DESCREVE(Mavro_MapaResumo,
            "Writes the day's summary map (Mapa Resumo) of the last Z reduction to RETORNO.TXT in the Path folder.")
MV_DESCREVE(Mavro_DadosSintegra,
            "Not on the command-language printers (0, -3); the arguments are not used.")
MV_DESCREVE(Mavro_RegistrosTipo60,
            "Writes the Sintegra 60M and 60A records of the last Z reduction to RETORNO.TXT in the Path folder.")
MV_DESCREVE(Mavro_FechaPortaSerial, "Closes the printer's port when it is open.")

// ---------------------------------------------------------------- Device queries and table readers
MV_DESCREVE(Mavro_ModeloImpressora, "The printer's model name as it reports it.")
MV_DESCREVE(Mavro_SubTotal, "The open coupon's subtotal, with implied decimals.")
MV_DESCREVE(Mavro_ValorFormaPagamento,
            "The day's total of one payment method (forma as in Mavro_EfetuaFormaPagamento), with implied "
            "decimals; 0 when the method is not found.")
MV_DESCREVE(Mavro_NumeroCupom, "The number (COO) of the current or last document.")
MV_DESCREVE(Mavro_VersaoFirmware, "The version of the printer's basic software.")
MV_DESCREVE(Mavro_VerificaModoOperacao, "\"1\" in normal operation, \"0\" under technical intervention.")
MV_DESCREVE(Mavro_VerificaTruncamento, "\"1\" when the printer truncates computed values, \"0\" when it rounds.")
MV_DESCREVE(Mavro_Acrescimos, "The day's surcharges, with implied decimals.")
MV_DESCREVE(Mavro_NumeroCuponsCancelados, "The counter of cancelled coupons.")
MV_DESCREVE(Mavro_MinutosImprimindo, "The minutes the printer has spent issuing fiscal documents.")
MV_DESCREVE(Mavro_MinutosLigada, "The minutes the printer has been switched on.")
MV_DESCREVE(Mavro_LeIndicadores,
            "The printer's indicator bits as one number (0 when it answers no number): 0x40 a fiscal day is "
            "open, 0x80 a Z reduction is pending.")
MV_DESCREVE(Mavro_VerificaZPendente, "pendente: 1 when a Z reduction is pending, else 0.")
MV_DESCREVE(Mavro_FlagsFiscais,
            "The fiscal flags as bits: 1 a coupon is open, 2 it is in totalling or payment, 4 summer time, 8 the "
            "day is closed (Z reduction made), 32 the last coupon can be cancelled (the numeric-code printers "
            "give 1, 4, 8 and 32 from their status byte).")
MV_DESCREVE(Mavro_NumeroLoja, "The store number.")
MV_DESCREVE(Mavro_NumeroCaixa, "The till (ECF) number.")
MV_DESCREVE(Mavro_NumeroSerie, "The printer's serial number.")
MV_DESCREVE(Mavro_CNPJ_IE, "The owner's CNPJ and state registration (IE).")
MV_DESCREVE(Mavro_GrandeTotal, "The grand total, with implied decimals.")
MV_DESCREVE(Mavro_TotalIcmsCupom,
            "The ICMS total of the last coupon as the library computed it ([Flags] CupomManiaTotalImp); nothing "
            "is sent.")
MV_DESCREVE(Mavro_VendaBruta, "The day's gross sales, with implied decimals.")
MV_DESCREVE(Mavro_VendaLiquida, "The day's net sales, with implied decimals.")
MV_DESCREVE(Mavro_TotalDocTroco, "The change of the current document, with implied decimals.")
MV_DESCREVE(Mavro_TotalDiaTroco, "The day's change, with implied decimals.")
MV_DESCREVE(Mavro_Descontos, "The day's discounts, with implied decimals.")
MV_DESCREVE(Mavro_Cancelamentos, "The day's ICMS cancellations, with implied decimals.")
MV_DESCREVE(Mavro_UltimoItemVendido, "The number of the last item sold in the document.")
MV_DESCREVE(Mavro_NumeroSubstituicoesProprietario, "The counter of owner changes.")
MV_DESCREVE(Mavro_SimboloMoeda, "The currency symbol the printer prints.")
MV_DESCREVE(Mavro_ClicheProprietario, "The owner's header (cliche) the printer prints.")
MV_DESCREVE(Mavro_NumeroOperacoesNaoFiscais, "The general non-fiscal operations counter (GNF).")
MV_DESCREVE(Mavro_NumeroIntervencoes, "The counter of technical interventions (CRO).")
MV_DESCREVE(Mavro_NumeroReducoes, "The counter of Z reductions (CRZ).")
MV_DESCREVE(Mavro_DataHoraImpressora, "The printer's date (DDMMYY) and time (HHMMSS).")
MV_DESCREVE(Mavro_DataMovimento,
            "The date (DDMMYY) of the open fiscal day; \"000000\" with result 1 when no day is open.")
MV_DESCREVE(Mavro_VerificaTipoImpressora,
            "tipo: 1 fiscal printer with drawer and authentication (every command-language printer), 2 with "
            "drawer and cutter, 3 with presenter and authentication, 4 with presenter and cutter.")
MV_DESCREVE(Mavro_VerificaEstadoGaveta,
            "estado: the drawer sensor, 0 or 1 as the printer gives it, inverted when [Sistema] ModoGaveta is "
            "1 (then also after a failed read).")
MV_DESCREVE(Mavro_VerificaImpressoraLigada,
            "1 when the printer answers, -6 when it does not (the status says why).")
MV_DESCREVE(Mavro_CNPJMFD, "The owner's CNPJ.")
MV_DESCREVE(Mavro_ComprovantesNaoFiscaisNaoEmitidosMFD, "The counter of non-fiscal vouchers not issued (NCN).")
MV_DESCREVE(Mavro_ContadorComprovantesCreditoMFD, "The counter of credit or debit vouchers (CDC).")
MV_DESCREVE(Mavro_ContadorOperacoesNaoFiscaisCanceladasMFD,
            "The counter of cancelled non-fiscal operations (NFC).")
MV_DESCREVE(Mavro_ContadorCupomFiscalMFD, "The fiscal coupon counter (CCF).")
MV_DESCREVE(Mavro_ContadorFitaDetalheMFD, "The detail-tape counter (CFD).")
MV_DESCREVE(Mavro_ContadorRelatoriosGerenciaisMFD, "The management report counter (GRG).")
MV_DESCREVE(Mavro_DataHoraUltimoDocumentoMFD,
            "The date (DDMMYY) and time (HHMMSS) of the last document, as one text.")
MV_DESCREVE(Mavro_HabilitaDesabilitaRetornoEstendidoMFD,
            "Reads the serial number as a test of the printer; flag is not sent and nothing is set.")
MV_DESCREVE(Mavro_InscricaoEstadualMFD, "The owner's state registration (IE).")
MV_DESCREVE(Mavro_InscricaoMunicipalMFD, "The owner's municipal registration (IM).")
MV_DESCREVE(Mavro_MarcaModeloTipoImpressoraMFD,
            "The printer's make, model and type, each filled with blanks to its width (15, 20 and 7 characters); "
            "tipo is filled by the command-language printers only.")
MV_DESCREVE(Mavro_MinutosEmitindoDocumentosFiscaisMFD,
            "The minutes the printer has spent issuing fiscal documents.")
MV_DESCREVE(Mavro_VerificaSensorPoucoPapelMFD,
            "\"1\" when the paper is near its end, \"0\" otherwise (also after a failed read).")
MV_DESCREVE(Mavro_NumeroSerieMemoriaMFD, "The serial number of the detail-tape memory (MFD).")
MV_DESCREVE(Mavro_PercentualLivreMFD, "The free share of the detail-tape memory, as \"74,99%\".")
MV_DESCREVE(Mavro_ReducoesRestantesMFD, "The number of Z reductions the fiscal memory still holds.")
MV_DESCREVE(Mavro_TamanhoTotalMFD,
            "The nominal size of the detail-tape memory in bytes (\"8388608\" to \"268435456\"; \"0\" when "
            "unknown).")
MV_DESCREVE(Mavro_TempoOperacionalMFD, "The minutes the printer has been switched on.")
MV_DESCREVE(Mavro_TotalLivreMFD, "The free bytes of the detail-tape memory.")
MV_DESCREVE(Mavro_ValorPagoUltimoCupom, "The amount paid in the last coupon, with implied decimals.")
MV_DESCREVE(Mavro_LeNomeRelatorioGerencial, "The name of management report number indice.")
MV_DESCREVE(Mavro_FlagsFiscaisStr, "The flags of Mavro_FlagsFiscais as three decimal digits (\"033\").")
MV_DESCREVE(Mavro_VerificaEstadoGavetaStr, "The state of Mavro_VerificaEstadoGaveta in decimal.")
MV_DESCREVE(Mavro_VerificaTipoImpressoraStr,
            "The type of Mavro_VerificaTipoImpressora as text (\"Impressora fiscal, gaveta, autenticacao.\", with "
            "a c cedilla).")
MV_DESCREVE(Mavro_SubTotalComprovanteNaoFiscalMFD,
            "The subtotal of the open non-fiscal receipt, with implied decimals.")
MV_DESCREVE(Mavro_GrandeTotalUltimaReducaoMFD, "The gross sales of the last Z reduction, with implied decimals.")
MV_DESCREVE(Mavro_DataMovimentoUltimaReducaoMFD, "The movement date (DDMMYY) of the last Z reduction.")
MV_DESCREVE(Mavro_VerificaFormasPagamento,
            "The payment methods: 52 entries joined by \",\", each the name (16 characters), the day's and the "
            "document's totals (20 digits each, implied decimals) and \"1\" or \"0\" for linked vouchers allowed; "
            "cash first, empty slots blank and zero.")
MV_DESCREVE(Mavro_VerificaFormasPagamentoMFD,
            "The payment methods as Mavro_VerificaFormasPagamento, in 20 entries with totals of 14 digits.")
MV_DESCREVE(Mavro_RetornoAliquotas,
            "The 16 tax-rate slots joined by \",\", each a rate of 4 digits with implied decimals (\"1800\"), "
            "\"0000\" when empty.")
MV_DESCREVE(Mavro_ValorTotalizadorNaoFiscal,
            "The day's total of one non-fiscal totalizer, given by its number or its name, with implied "
            "decimals.")
MV_DESCREVE(Mavro_VerificaTotalizadoresParciais,
            "The day's partial totalizers (the 16 rates, exempt, not levied, tax substitution, non-fiscal, "
            "cash-out, cash-in and the grand total) as fixed-width digit fields, 445 characters.")
MV_DESCREVE(Mavro_VerificaTotalizadoresParciaisMFD,
            "The day's partial totalizers, ICMS and ISS, as fixed-width digit fields, 889 characters.")
MV_DESCREVE(Mavro_VerificaDepartamentos,
            "The 20 departments joined by \",\": each its total value and quantity (20 digits each) and name (10 "
            "characters).")
MV_DESCREVE(Mavro_DadosUltimaReducao,
            "The data of the last Z reduction in 16 fields joined by \",\" (616 characters of data).")
MV_DESCREVE(Mavro_DadosUltimaReducaoMFD,
            "The data of the last Z reduction with its counters and totals, 37 fields joined by \",\".")
MV_DESCREVE(Mavro_ContadoresTotalizadoresNaoFiscais,
            "The counters of non-fiscal totalizers 0 to 8, 4 digits each, joined by \",\".")
MV_DESCREVE(Mavro_VerificaTotalizadoresNaoFiscais,
            "The names of non-fiscal totalizers 0 to 8, 19 characters each, joined by \",\".")
MV_DESCREVE(Mavro_VerificaTotalizadoresNaoFiscaisMFD,
            "The names of non-fiscal totalizers 0 to 14, 19 characters each, joined by \",\".")
MV_DESCREVE(Mavro_VerificaAliquotasICMS,
            "The ICMS rates of the programmed slots, 4 digits each with implied decimals, joined by \",\".")
MV_DESCREVE(Mavro_VerificaAliquotasIss,
            "The ISS rates of the programmed slots, 4 digits each with implied decimals, joined by \",\".")
MV_DESCREVE(Mavro_VerificaRecebimentoNaoFiscal,
            "The non-fiscal totalizers in 50 entries joined by \",\": counter (4 digits), day's total (20 "
            "digits, implied decimals) and name (19 characters).")
MV_DESCREVE(Mavro_VerificaRecebimentoNaoFiscalMFD,
            "The non-fiscal totalizers in 30 entries joined by \",\": name (19 characters) and day's total (14 "
            "digits, implied decimals).")
MV_DESCREVE(Mavro_VerificaIndiceAliquotasIss, "The slot numbers of the ISS rates, 2 digits each, joined by \",\".")
MV_DESCREVE(Mavro_VerificaIndiceAliquotasICMS, "The slot numbers of the ICMS rates, 2 digits each, joined by \",\".")
MV_DESCREVE(Mavro_VerificaRelatorioGerencialMFD,
            "The management reports in 30 entries joined by \",\": counter (4 digits) and name (17 characters).")

// ---------------------------------------------------------------- Programming, cheque, authentication and barcodes
MV_DESCREVE(Mavro_AcionaGuilhotinaMFD, "Cuts the paper: tipo the cut the printer knows (above 9 goes out as 0).")
MV_DESCREVE(Mavro_ProgramaMoedaPlural, "Programs the currency's name in the plural.")
MV_DESCREVE(Mavro_ProgramaMoedaSingular, "Programs the currency's name in the singular.")
MV_DESCREVE(Mavro_AcionaGaveta, "Opens the cash drawer.")
MV_DESCREVE(Mavro_ImprimeConfiguracoesImpressora,
            "Prints the printer's settings (serial number, version, clock, store, till, currency, rounding, "
            "summer time) in a management report.")
MV_DESCREVE(Mavro_ImprimeDepartamentos, "Prints the department report in a management report.")
MV_DESCREVE(Mavro_UsaRelatorioGerencialMFD,
            "Prints texto in a management report, opening one when none is open.")
MV_DESCREVE(Mavro_AbreRelatorioGerencialMFD, "Opens management report number indice.")
MV_DESCREVE(Mavro_AlteraSimboloMoeda, "Programs the currency symbol.")
MV_DESCREVE(Mavro_ProgramaAliquota,
            "Programs a tax rate in the next free slot: aliquota with implied decimals (\"1800\" = 18,00 %); "
            "tipo 0 ICMS, any other ISS.")
MV_DESCREVE(Mavro_ProgramaHorarioVerao, "Switches summer time over: on when it is off, off when it is on.")
MV_DESCREVE(Mavro_ProgramaTruncamento, "Makes the printer truncate computed values.")
MV_DESCREVE(Mavro_NomeiaDepartamento, "Names department number indice.")
MV_DESCREVE(Mavro_NomeiaTotalizadorNaoSujeitoIcms, "Names non-fiscal totalizer number indice.")
MV_DESCREVE(Mavro_EspacoEntreLinhas, "Programs the spacing between printed lines.")
MV_DESCREVE(Mavro_ResetaImpressora, "Not on these printers: 0 with -2, nothing sent.")
MV_DESCREVE(Mavro_NomeiaRelatorioGerencialMFD, "Names management report number indice.")
MV_DESCREVE(Mavro_ProgramaFormaPagamentoMFD,
            "Defines payment method nome, or redefines the one of that name (any case); vinculado \"1\" allows "
            "linked vouchers, anything else does not.")
MV_DESCREVE(Mavro_ProgramaArredondamento, "Makes the printer round computed values.")
MV_DESCREVE(Mavro_AtivaDesativaVendaUmaLinhaMFD, "Sets one-line item printing: modo as the printer knows it.")
MV_DESCREVE(Mavro_ImprimeCheque,
            "Prints a cheque on the MAVRO_TR4100KV with the layout of bank banco in CHEQUES.INI beside the host "
            "program: valor with implied decimals, data DDMMYY or DD/MM/YYYY, city and payee from [Opcional] "
            "when empty, mensagem up to 160 characters. -8 without CHEQUES.INI; other models 0 with -2.")
MV_DESCREVE(Mavro_ImprimeChequeMFD,
            "Prints a cheque as Mavro_ImprimeCheque; a setimo starting with \"1\" is refused with -2; oitavo is "
            "not used.")
MV_DESCREVE(Mavro_LeituraCheque, "Reads the cheque's CMC7 line (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_CancelaImpressaoCheque, "Not on these printers: always 0.")
MV_DESCREVE(Mavro_VerificaStatusCheque,
            "estado: 3 when a cheque is in the printer, 1 when not or the read failed (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_IncluiCidadeFavorecido,
            "Keeps the default city and payee of cheques in MAVRO.INI [Opcional]; nothing is sent. 0 with -8 "
            "when MAVRO.INI could not be written.")
MV_DESCREVE(Mavro_ImprimeCopiaCheque, "Not on these printers: always 0.")
MV_DESCREVE(Mavro_ProgramaCaracterAutenticacao, "Not on these printers: always 0.")
MV_DESCREVE(Mavro_AutenticacaoMFD,
            "Authenticates a document with texto after linhas line feeds (0 to 9; 9 when no number) "
            "(MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_Autenticacao, "Authenticates a document (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_CodigoBarrasCODABARMFD, "Prints dados as a CODABAR barcode (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_CodigoBarrasCODE128MFD, "Not on these printers: always 0.")
MV_DESCREVE(Mavro_CodigoBarrasCODE39MFD, "Prints dados as a CODE39 barcode (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_CodigoBarrasCODE93MFD, "Not on these printers: always 0.")
MV_DESCREVE(Mavro_CodigoBarrasEAN13MFD, "Prints dados as an EAN-13 barcode (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_CodigoBarrasEAN8MFD, "Prints dados as an EAN-8 barcode (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_CodigoBarrasISBNMFD, "Not on these printers: always 0.")
MV_DESCREVE(Mavro_CodigoBarrasITFMFD, "Prints dados as an ITF barcode, on every command-language printer.")
MV_DESCREVE(Mavro_CodigoBarrasMSIMFD, "Not on these printers: always 0.")
MV_DESCREVE(Mavro_CodigoBarrasPLESSEYMFD, "Not on these printers: always 0.")
MV_DESCREVE(Mavro_CodigoBarrasUPCAMFD, "Prints dados as a UPC-A barcode (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_CodigoBarrasUPCEMFD, "Prints dados as a UPC-E barcode (MAVRO_TR4100KV).")
MV_DESCREVE(Mavro_ConfiguraCodigoBarrasMFD,
            "Sets the barcodes' bar height (altura), module width (largura), position of the digits (posicao) "
            "and their font (fonte), each a byte value; quinto is only logged.")

// ---------------------------------------------------------------- Exports with steps of their own
MV_DESCREVE(Mavro_ExecutaComando,
            "Sends one command of the printer's command language as given (command word and parameter text), on "
            "every printer family.")
MV_DESCREVE(Mavro_ExecutaLeitura,
            "Sends one command as Mavro_ExecutaComando and returns the answer's data part as the printer sent "
            "it, also after an error.")
MV_DESCREVE(Mavro_AvancaCorta,
            "Feeds linhas lines (none when 0 or less), then cuts with tipoCorte unless it is 9; the result is the "
            "last command's, 1 when none is sent.")
MV_DESCREVE(Mavro_StatusEstendidoMFD,
            "estado: 8 totalling or payment, 4 management report, 2 linked voucher, 1 non-fiscal receipt, 0 any "
            "other state.")
MV_DESCREVE(Mavro_LeCodigoNacionalIdentificacaoECF,
            "The printer's national identification code (6 digits) from its model and version; 0 with -12 when "
            "the model is not in the library's table.")
MV_DESCREVE(Mavro_RelatorioSintegraMFD,
            "Builds the Sintegra file of a month from the printer into destino: mes (1-12) and ano (YYYY), the "
            "informant's data (the state from [ECF] UF); flags 0x04 60D, 0x08 60I, 0x10 60R records, kept until "
            "the library is unloaded. 0 with -8 when no file was built.")
MV_DESCREVE(Sintegra_ApagaFiles, "Deletes the Sintegra working files. Always 1.")
MV_DESCREVE(RFD_ConvertedaMFD,
            "Builds the RFD file (Ato COTEPE/ICMS 17/04) of Z reduction number crz into RFDTEMP and [Sistema] "
            "PathRFD.")
MV_DESCREVE(Mavro_RelatorioSintegraMFDBinario,
            "Builds the Sintegra file from the Ato COTEPE file origem into destino without the printer's "
            "registers; flags and informant's data as Mavro_RelatorioSintegraMFD.")
MV_DESCREVE(Mavro_DownloadMFD,
            "Saves the detail-tape print image into arquivo: tipo \"0\" all of it, \"1\" the dates inicio to fim "
            "(DDMMYY or DD/MM/YYYY), \"2\" the COO numbers inicio to fim; usuario the owner's number when given. "
            "Command-language printers only.")
MV_DESCREVE(RFD_SetaStorage,
            "valor not 0: the RFD generator takes its inputs from files the host placed in RFDTEMP. Always 1.")
MV_DESCREVE(AtoCotepe_SetaTDMFlag,
            "Sets the kind of RFD file and whether its counters line E11 is made. Always 1.")
MV_DESCREVE(RFD_SetaEmiteLMF_RFD,
            "valor 1: every RFD conversion takes a new fiscal-memory reading; 0: it reuses RFDTEMP\\LEITMF.TXT "
            "(which this call deletes). Always 1.")
MV_DESCREVE(RFD_ApagaArquivos, "Deletes every file in the RFD generator's working folder RFDTEMP. Always 1.")
MV_DESCREVE(RFD_ConvertedaMFDData,
            "Builds the RFD files of every Z reduction of the dates DataInicial to DataFinal (DDMMYY or "
            "DD/MM/YYYY) and of the one after them.")
MV_DESCREVE(Mavro_VerificaEstadoImpressora,
            "The printer's state on every family: ack 6; st1 bit 2 a coupon is open, 64 paper near its end, 128 "
            "out of paper, the other bits as the last operation left them; st2 as the last operation left it, "
            "bit 4 cleared.")
MV_DESCREVE(Mavro_VerificaEstadoImpressoraStr,
            "The three values of Mavro_VerificaEstadoImpressora in decimal.")
MV_DESCREVE(Mavro_RelatorioGerencial,
            "Prints texto in a management report, opening one when none is open; the report stays open until "
            "the next command that is not a read, or Mavro_FechaRelatorioGerencial.")
MV_DESCREVE(Mavro_AbreCupom,
            "Opens a fiscal coupon, with the consumer's CPF or CNPJ when cpf is not blank.")
MV_DESCREVE(Mavro_AbreCupomMFD,
            "Opens a fiscal coupon with the consumer's CPF or CNPJ, name and address, each when not blank.")
MV_DESCREVE(Mavro_NumeroSerieCriptografado,
            "The serial number, transformed; Mavro_NumeroSerieDescriptografado turns it back. Command-language "
            "printers only: other families 0 with no status.")
MV_DESCREVE(Mavro_ProgramaBaudRate,
            "Programs the printer's speed and writes [Sistema] BAUD after a success: velocidade exactly 9600, "
            "19200, 38400, 57600 or 115200, else 0 with -7 and nothing sent.")
MV_DESCREVE(Mavro_ProgramaIdAplicativoMFD,
            "Writes the application's name printed at every coupon's closing ([Sistema] IdAplicativo). Always 1; "
            "nothing is sent.")
MV_DESCREVE(Mavro_VerificaReducaoZAutomatica, "flag: always 0, no automatic Z reduction. Always 1.")
MV_DESCREVE(Mavro_NumeroSerieDescriptografado,
            "Turns the text of Mavro_NumeroSerieCriptografado back into the serial number (the transform is its "
            "own inverse). Always 1 but for a text longer than its output; nothing is sent.")
MV_DESCREVE(Mavro_LinhasEntreCupons,
            "Sets the paper fed after each document (30 at most) and writes [Sistema] EspacamentoDocumentos. "
            "Always 1; nothing is sent.")
MV_DESCREVE(Mavro_LeArquivoRetorno,
            "The first line of RETORNO.TXT in the Path folder; 0 with the status untouched when the file does "
            "not exist.")
MV_DESCREVE(Mavro_TerminaFechamentoCupomCodigoBarrasMFD,
            "Not on these printers: always 0 with -2; the arguments are not read.")
MV_DESCREVE(Mavro_DownloadMF, "Not in this library: always 0 with -3; the argument is not read.")
MV_DESCREVE(Mavro_LeParametrosPAF,
            "Calls Mavro_CNPJ_IE, Mavro_NumeroSerie, Mavro_DataHoraImpressora, Mavro_NumeroCaixa and "
            "Mavro_GrandeTotal into the buffers, stopping at the first that fails and returning its result.")
MV_DESCREVE(Mavro_TerminaFechamentoCupom,
            "Closes the coupon with mensagem alone: Mavro_FechaCupom with no surcharge and no payment.")

// ---------------------------------------------------------------- Receipt printer and scale
MV_DESCREVE(Tosk_EnviaBuffer,
            "Prints texto on the receipt printer. 1, or 0 with -10 (printer off-line), -11 (no INPOUT32.DLL) or -2 "
            "(not a receipt printer), or -5.")
MV_DESCREVE(Tosk_EnviaBufferFormatado,
            "Prints texto with attributes, each switched off after it: a2 exactly 1 small font, a3 italic, a4 "
            "underline, a5 double width, a6 bold (when not 0). Results as Tosk_EnviaBuffer.")
MV_DESCREVE(Tosk_EnviaComando,
            "Sends tamanho bytes of dados exactly as they are, zero bytes included. Results as Tosk_EnviaBuffer.")
MV_DESCREVE(Tosk_VerificaOnLine,
            "1 when the receipt printer is on-line, else 0 with -10; -5 when the serial port did not open.")
MV_DESCREVE(Tosk_VerificaPoucoPapel,
            "Serial port: 2 paper near its end, 1 not, 0 with -10 without an answer; parallel port: always 0.")
MV_DESCREVE(Tosk_VerificaFimPapel,
            "2 out of paper, 1 paper present; on the serial port 0 with -10 without an answer.")
MV_DESCREVE(Tosk_VerificaEstadoGaveta,
            "Serial port: 1 when the drawer signal is set, 2 when clear, 0 with -10 without an answer; parallel "
            "port: always 0.")
MV_DESCREVE(Tosk_AcionaGaveta, "Opens the cash drawer of the receipt printer. Results as Tosk_EnviaBuffer.")
MV_DESCREVE(Tosk_AcionaBuzLite,
            "Sounds the buzzer vezes times for duracao (50 to 200) with a pause of intervalo + duracao "
            "milliseconds; the result is the last sound's, 0 when vezes is 0 or less.")
MV_DESCREVE(Tosk_AcionaGuilhotina, "Cuts the paper: modo 1 sends the printer's cut ESC w, any other value ESC m.")
MV_DESCREVE(Tosk_AcionaGuilhotinaParcial, "Cuts the paper with GS V n, n a byte of the printer's command.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasUPCA, "Prints texto as a UPC-A barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasUPCE, "Prints texto as a UPC-E barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasEAN13, "Prints texto as an EAN-13 barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasEAN8, "Prints texto as an EAN-8 barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasCODE39, "Prints texto as a CODE39 barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasCODE93, "Prints texto as a CODE93 barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasCODE128, "Prints texto as a CODE128 barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasITF, "Prints texto as an ITF barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasCODABAR, "Prints texto as a CODABAR barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasISBN, "Prints texto as an ISBN barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasMSI, "Prints texto as an MSI barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasPLESSEY, "Prints texto as a PLESSEY barcode.")
MV_DESCREVE(Tosk_ImprimeCodigoBarrasPDF417,
            "Prints texto as a PDF417 barcode with the four settings p1 to p4 (bytes of the printer's command).")
MV_DESCREVE(Tosk_ConfiguraCodigoBarras,
            "Sets the barcodes' height (p1), width (p2), position of the digits (p3), their font (p4), each a "
            "byte, and p5 (two bytes) of the printer's command.")
MV_DESCREVE(Tosk_AjustaLarguraPapel, "Sets the printing width in dots (two bytes: 576 for 80 mm paper).")
MV_DESCREVE(Tosk_ImprimeBmpEspecial, "Not in this library: always 0 with -3; the arguments are not read.")
MV_DESCREVE(Tosk_ImprimeBitmap, "Not in this library: always 0 with -3; the arguments are not read.")
MV_DESCREVE(Mavro_LeBalanca,
            "Reads a weight from the serial scale on porta (\"COM2\") at baud (\"1200\", \"2400\", \"4800\", else "
            "9600), on every printer family: 1 weight, -33 negative, -34 unstable, -35 over the limit (the scale's "
            "word in peso), 0 with -1 no answer, -5.")
