// The one table of exports. Each row:
//   MV_EXPORTA(name, (arguments), dispatch, fallback, (outputs))
//
// Arguments, in the host's order, each its kind with its name:
//   (Texto(codigo), Int(quantidade), Buffer(numero))
// The kinds: Texto, TextoIgnorado (a text the export never reads),
// TextoRepassado (a text an export of its own hands unread to its dispatch,
// so only the member of the branch taken reads it), Int,
// IntOut, Buffer, BufferProprio (a buffer for the export's own third text),
// Ignorado, Dados (bytes with a count of their own, zero bytes included).
// Every one counts in the stdcall argument size. The names are those of the
// public header: the names the operation's description gives, else a plain
// name of the argument's role.
//
// Dispatch: Completo, SemBinario, SemNumerico, SoFamilia0, Portao0 and
// SempreKOV say which families the export serves (despacho.h). A family it
// serves has a member (MAVRO_MEMBRO) or a row in that family's table of
// absent operations (MAVRO_AUSENTE: command_language/ausentes_kov.h,
// legacy/numeric_code/ausentes_720.h, legacy/binary_frame/ausentes_binario.h)
// with the name and kind it reports; every other family value takes the
// fallback: its name for ReportaNaoImplementado, or Inexistente("...") for
// ReportaComandoInexistente.
//
// Outputs are the writers of the text buffers in order, each with the
// output's maximum, bytes with the NUL: ComoEsta<maximum> (Retorno as it
// is), Zeros<n> and Espacos<n> (exactly n wide), Segunda<...> for the
// second, Propria<maximum> (the export's own text), SoNoSucesso<...>. A
// maximum is a named one of MV_LIMITES (Resposta: one value as the printer
// answered it; Mensagem) or Ate<n>, n taken from the layout the members
// give (a list: its slots and fields). The library never writes past it:
// a longer datum fails the call with -25 and an empty output, a longer
// message is cut.
//
// Propria: the export's own logic in mavro::proprio::<name>, in the
// lowest layer that holds all it uses: frame/proprias.cpp when it speaks to
// no device, the family's folder when it speaks one family's language
// (command_language/exportacoes_kov.cpp whatever the family,
// receipt_printer/, fiscal_files/), library/proprias.cpp when it chooses
// another export's member, calls other exports or crosses families. grep
// "namespace proprio" finds them all. Its buffers hold the maximums of its
// outputs column.
// SegundoNome: the export is another export under a second name; the
// fallback column names that export and the last column gives the arguments
// it is called with. What each export does stands in
// descricoes_exportacoes.h; mavro.h carries both.
//
// The frames, the .def files and mavro.h are generated from these rows. No
// include guard: the table is expanded once per use.

// ---------------------------------------------------------------- Status, operator and port test
MV_EXPORTA(Mavro_RetornoImpressora, (IntOut(codigo), Buffer(mensagem)), Propria, "", (Propria<Mensagem>))
MV_EXPORTA(Mavro_ProgramaOperador, (Texto(nome)), Propria, "", ())
MV_EXPORTA(Mavro_IniciaPorta, (Texto(porta)), Propria, "", ())
MV_EXPORTA(Mavro_AbrePortaSerial, (), Propria, "", ())

// ---------------------------------------------------------------- Coupon, payment and non-fiscal documents
MV_EXPORTA(Mavro_IdentificaConsumidor, (Texto(id), Texto(nome), Texto(endereco)), SoFamilia0, " Mavro_IdentificaConsumidor", ())
MV_EXPORTA(Mavro_VendeItem, (Texto(codigo), Texto(descricao), Texto(aliquota), Texto(tipoQuantidade), Texto(quantidade), Int(casasDecimais), Texto(valorUnitario), Texto(tipoDesconto), Texto(desconto)), Completo, " Mavro_VendeItem", ())
MV_EXPORTA(Mavro_VendeItemDepartamento, (Texto(codigo), Texto(descricao), Texto(aliquota), Texto(valorUnitario), Texto(quantidade), Texto(acrescimo), Texto(desconto), Texto(departamento), Texto(unidade)), Completo, " Mavro_VendeItemDepartamento", ())
MV_EXPORTA(Mavro_AcrescimoDescontoItemMFD, (Texto(item), Texto(tipo), Texto(modo), Texto(valor)), Completo, " Mavro_AcrescimoDescontoItemMFD ", ())
MV_EXPORTA(Mavro_CancelaAcrescimoDescontoItemMFD, (Texto(primeiro), Texto(item)), Completo, " Mavro_CancelaAcrescimoDescontoItemMFD", ())
MV_EXPORTA(Mavro_CancelaItemAnterior, (), Completo, " Mavro_CancelaItemAnterior", ())
MV_EXPORTA(Mavro_CancelaItemGenerico, (Texto(item)), Completo, " Mavro_CancelaItemGenerico", ())
MV_EXPORTA(Mavro_AumentaDescricaoItem, (Texto(texto)), Completo, " Mavro_AumentaDescricaoItem", ())
MV_EXPORTA(Mavro_FechaCupomResumido, (Texto(forma), Texto(mensagem)), Completo, " Mavro_FechaCupomResumido", ())
MV_EXPORTA(Mavro_FechaCupom, (Texto(forma), Texto(tipo), Texto(modo), Texto(valorAcrescimoDesconto), Texto(valorPago), Texto(mensagem)), Completo, " Mavro_FechaCupom", ())
MV_EXPORTA(Mavro_IniciaFechamentoCupom, (Texto(tipo), Texto(modo), Texto(valor)), Completo, " Mavro_IniciaFechamentoCupom", ())
MV_EXPORTA(Mavro_IniciaFechamentoCupomMFD, (Texto(tipo), Texto(modo), Texto(valorAcrescimo), Texto(valorDesconto)), Completo, " Mavro_IniciaFechamentoCupomMFD", ())
MV_EXPORTA(Mavro_AcrescimoDescontoSubtotalMFD, (Texto(tipo), Texto(modo), Texto(valor)), Completo, " Mavro_AcrescimoDescontoSubTotalMFD", ())
MV_EXPORTA(Mavro_CancelaAcrescimoDescontoSubtotalMFD, (Texto(ignorado)), Completo, " Mavro_CancelaAcrescimoDescontoSubTotalMFD", ())
MV_EXPORTA(Mavro_EfetuaFormaPagamento, (Texto(forma), Texto(valor)), Completo, " Mavro_EfetuaFormaPagamento", ())
MV_EXPORTA(Mavro_EfetuaFormaPagamentoDescricaoForma, (Texto(forma), Texto(valor), Texto(texto)), Completo, " Mavro_EfetuaFormaPagamentoDescricaoForma", ())
MV_EXPORTA(Mavro_EfetuaFormaPagamentoMFD, (Texto(forma), Texto(valor), Texto(parcelas), Texto(descricao)), Completo, " Mavro_EfetuaFormaPagamentoMFD", ())
MV_EXPORTA(Mavro_CupomAdicionalMFD, (), Completo, " Mavro_CupomAdicionalMFD", ())
MV_EXPORTA(Mavro_CancelaCupom, (), Completo, " Mavro_CancelaCupom", ())
MV_EXPORTA(Mavro_EstornoFormasPagamento, (Texto(origem), Texto(destino), Texto(valor)), Completo, " Mavro_EstornoFormasPagamento", ())
MV_EXPORTA(Mavro_AberturaDoDia, (Texto(valor), Texto(forma)), Completo, " Mavro_AberturaDoDia", ())
MV_EXPORTA(Mavro_AbreComprovanteNaoFiscalVinculado, (Texto(forma), Texto(valor), Texto(coo)), Completo, " Mavro_AbreComprovanteNaoFiscalVinculado", ())
MV_EXPORTA(Mavro_UsaComprovanteNaoFiscalVinculado, (Texto(texto)), Completo, " Mavro_UsaComprovanteNaoFiscalVinculado", ())
MV_EXPORTA(Mavro_FechaComprovanteNaoFiscalVinculado, (), Completo, " Mavro_FechaComprovanteNaoFiscalVinculado", ())
MV_EXPORTA(Mavro_Suprimento, (Texto(valor), Texto(forma)), Completo, " Mavro_Suprimento", ())
// The numeric-code member also gets "1" as a second text.
MV_EXPORTA(Mavro_Sangria, (Texto(valor)), SemBinario, " Mavro_Sangria", ())
MV_EXPORTA(Mavro_RecebimentoNaoFiscal, (Texto(codigo), Texto(valor), Texto(forma)), Completo, " Mavro_RecebimentoNaoFiscal", ())
MV_EXPORTA(Mavro_EfetuaRecebimentoNaoFiscalMFD, (Texto(codigo), Texto(valor)), Completo, " Mavro_EfetuaRecebimentoNaoFiscalMFD", ())
MV_EXPORTA(Mavro_AbreRecebimentoNaoFiscalMFD, (Texto(cpf), Texto(nome), Texto(endereco)), Completo, " Mavro_AbreRecebimentoNaoFiscalMFD", ())
MV_EXPORTA(Mavro_AcrescimoDescontoSubtotalRecebimentoMFD, (Texto(tipo), Texto(modo), Texto(valor)), Completo, " Mavro_AcrescimoDescontoSubtotalRecebimentoMFD", ())
MV_EXPORTA(Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD, (Texto(tipo), Texto(modo), Texto(valorAcrescimo), Texto(valorDesconto)), Completo, " Mavro_IniciaFechamentoRecebimentoNaoFiscalMFD", ())
MV_EXPORTA(Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD, (Texto(texto)), Completo, " Mavro_CancelaAcrescimoDescontoSubtotalRecebimentoMFD", ())
MV_EXPORTA(Mavro_FechaRecebimentoNaoFiscalMFD, (Texto(mensagem)), Completo, " Mavro_FechaRecebimentoNaoFiscalMFD", ())
MV_EXPORTA(Mavro_CancelaRecebimentoNaoFiscalMFD, (Texto(ignorado1), Texto(ignorado2), Texto(ignorado3)), Completo, " Mavro_CancelaRecebimentoNaoFiscalMFD", ())
MV_EXPORTA(Mavro_EstornoNaoFiscalVinculadoMFD, (Texto(ignorado1), Texto(ignorado2), Texto(ignorado3)), Completo, " Mavro_EstornoNaoFiscalVinculadoMFD", ())
MV_EXPORTA(Mavro_ReimpressaoNaoFiscalVinculadoMFD, (), Completo, " Mavro_ReimpressaoNaoFiscalVinculadoMFD", ())
MV_EXPORTA(Mavro_SegundaViaNaoFiscalVinculadoMFD, (), Completo, " Mavro_SegundaViaNaoFiscalVinculadoMFD", ())
MV_EXPORTA(Mavro_AbreComprovanteNaoFiscalVinculadoMFD, (Texto(forma), Texto(valor), Texto(coo), Texto(cpf), Texto(nome), Texto(endereco)), SemNumerico, "MavroKOV_AbreComprovanteNaoFiscalVinculadoMFD", ())
MV_EXPORTA(Mavro_AcrescimoItemNaoFiscalMFD, (Texto(item), Texto(tipo), Texto(modo), Texto(valor)), SemBinario, " Mavro_AcrescimoItemNaoFiscalMFD", ())
MV_EXPORTA(Mavro_CancelaAcrescimoNaoFiscalMFD, (Texto(item), Texto(segundo)), SemBinario, " Mavro_CancelaAcrescimoNaoFiscalMFD", ())
MV_EXPORTA(Mavro_CancelaItemNaoFiscalMFD, (Texto(item)), SemBinario, " Mavro_CancelaItemNaoFiscalMFD", ())


// ---------------------------------------------------------------- Readings, reports, fiscal files and the port
MV_EXPORTA(Mavro_LeituraX, (), Completo, " Mavro_LeituraX", ())
MV_EXPORTA(Mavro_LeituraXSerial, (), Completo, " Mavro_LeituraXSerial", ())
MV_EXPORTA(Mavro_ReducaoZ, (Texto(data), Texto(hora)), Completo, " Mavro_ReducaoZ", ())
MV_EXPORTA(Mavro_AbreRelatorioGerencial, (), Completo, " Mavro_AbreRelatorioGerencial", ())
MV_EXPORTA(Mavro_FechaRelatorioGerencial, (), Completo, " Mavro_FechaRelatorioGerencial", ())
MV_EXPORTA(Mavro_LeituraMemoriaFiscalData, (Texto(dataInicial), Texto(dataFinal), Texto(tipo)), Completo, " Mavro_LeituraMemoriaFiscalDataMFD", ())
MV_EXPORTA(Mavro_LeituraMemoriaFiscalReducao, (Texto(reducaoInicial), Texto(reducaoFinal), Texto(tipo)), Completo, " Mavro_LeituraMemoriaFiscalReducaoMFD", ())
MV_EXPORTA(Mavro_LeituraMemoriaFiscalSerialData, (Texto(dataInicial), Texto(dataFinal), Texto(tipo)), Completo, " Mavro_LeituraMemoriaFiscalSerialDataMFD", ())
MV_EXPORTA(Mavro_LeituraMemoriaFiscalSerialReducao, (Texto(reducaoInicial), Texto(reducaoFinal), Texto(tipo)), Completo, "Mavro_LeituraMemoriaFiscalSerialReducaoMFD", ())
MV_EXPORTA(Mavro_DataHoraSoftwareBasico, (Buffer(data), Buffer(hora)), SoFamilia0, " Mavro_DataHoraSoftwareBasico", (SoNoSucesso<ComoEsta<Ate<7>>>, SoNoSucesso<Segunda<ComoEsta<Ate<9>>>>))
MV_EXPORTA(Mavro_DataHoraReducao, (Buffer(data), Buffer(hora)), Completo, " Mavro_DataHoraReducao", (ComoEsta<Resposta>, Segunda<ComoEsta<Resposta>>))
MV_EXPORTA(Mavro_FormatoDadosMFD, (Texto(origem), Texto(destino), Texto(formato), Texto(tipo), Texto(inicio), Texto(fim), Texto(usuario)), SoFamilia0, "Mavro_FormatoDadosMFD", ())
MV_EXPORTA(Mavro_InicioFimGTsMFD, (Buffer(gtInicial), Buffer(gtAtual)), Portao0, " Mavro_InicioFimGTsMFD", (Zeros<18>, Segunda<Zeros<18>>))
MV_EXPORTA(Mavro_InicioFimCOOsMFD, (Buffer(cooInicial), Buffer(cooAtual)), Portao0, " Mavro_InicioFimCOOsMFD", (Zeros<6>, Segunda<Zeros<6>>))
MV_EXPORTA(Mavro_FechamentoDoDia, (), Completo, " Mavro_FechamentoDoDia", ())
MV_EXPORTA(Mavro_RelatorioTipo60Analitico, (), Completo, " Mavro_RelatorioTipo60Analitico", ())
MV_EXPORTA(Mavro_RelatorioTipo60Mestre, (), Completo, " Mavro_RelatorioTipo60Mestre", ())
MV_EXPORTA(Mavro_MapaResumo, (), Completo, " Mavro_MapaResumo", ())
MV_EXPORTA(Mavro_DadosSintegra, (Texto(ignorado1), Texto(ignorado2)), Completo, " Mavro_DadosSintegra", ())
MV_EXPORTA(Mavro_RegistrosTipo60, (), Completo, " Mavro_RegistrosTipo60", ())
MV_EXPORTA(Mavro_FechaPortaSerial, (), Completo, " Mavro_FechaPortaSerial", ())


// ---------------------------------------------------------------- Device queries and table readers
MV_EXPORTA(Mavro_ModeloImpressora, (Buffer(modelo)), SoFamilia0, " Mavro_ModeloImpressora", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_SubTotal, (Buffer(subtotal)), Completo, " Mavro_SubTotal", (Zeros<14>))
MV_EXPORTA(Mavro_ValorFormaPagamento, (Texto(forma), Buffer(valor)), SemNumerico, " Mavro_ValorFormaPagamento", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_NumeroCupom, (Buffer(numero)), Completo, " Mavro_NumeroCupom", (Zeros<6>))
MV_EXPORTA(Mavro_VersaoFirmware, (Buffer(versao)), Completo, " Mavro_VersaoFirmWare", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_VerificaModoOperacao, (Buffer(modo)), Completo, " Mavro_VerificaModoOperacao", (ComoEsta<Ate<2>>))
MV_EXPORTA(Mavro_VerificaTruncamento, (Buffer(valor)), Completo, " Mavro_VerificaTruncamento", (ComoEsta<Ate<2>>))
MV_EXPORTA(Mavro_Acrescimos, (Buffer(valor)), Completo, " Mavro_Acrescimos", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_NumeroCuponsCancelados, (Buffer(numero)), Completo, " Mavro_NumeroCuponsCancelados", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_MinutosImprimindo, (Buffer(minutos)), Completo, " Mavro_MinutosImprimindo", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_MinutosLigada, (Buffer(minutos)), Completo, " Mavro_MinutosLigada", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_LeIndicadores, (IntOut(valor)), SoFamilia0, "Mavro_LeIndicadores", ())
MV_EXPORTA(Mavro_VerificaZPendente, (IntOut(pendente)), SoFamilia0, "Mavro_VerificaZPendente", ())
MV_EXPORTA(Mavro_FlagsFiscais, (IntOut(flags)), Completo, " Mavro_FlagsFiscais", ())
MV_EXPORTA(Mavro_NumeroLoja, (Buffer(numero)), Completo, " Mavro_NumeroLoja", (Zeros<4>))
MV_EXPORTA(Mavro_NumeroCaixa, (Buffer(numero)), Completo, " Mavro_NumeroCaixa", (Zeros<4>))
MV_EXPORTA(Mavro_NumeroSerie, (Buffer(numero)), Completo, " Mavro_NumeroSerie", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_CNPJ_IE, (Buffer(cnpj), Buffer(ie)), Completo, " Mavro_CNPJ_IE", (Espacos<18>, Segunda<Espacos<15>>))
MV_EXPORTA(Mavro_GrandeTotal, (Buffer(valor)), Completo, " Mavro_GrandeTotal", (Zeros<18>))
MV_EXPORTA(Mavro_TotalIcmsCupom, (Buffer(valor)), SoFamilia0, " Mavro_TotalIcmsCupom", (Zeros<14>))
MV_EXPORTA(Mavro_VendaBruta, (Buffer(valor)), SemBinario, " Mavro_VendaBruta", (Zeros<14>))
MV_EXPORTA(Mavro_VendaLiquida, (Buffer(valor)), SemBinario, " Mavro_VendaLiquida", (Zeros<14>))
MV_EXPORTA(Mavro_TotalDocTroco, (Buffer(valor)), SemBinario, " Mavro_TotalDocTroco", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_TotalDiaTroco, (Buffer(valor)), SemBinario, " Mavro_TotalDiaTroco", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_Descontos, (Buffer(valor)), Completo, " Mavro_Descontos", (Zeros<14>))
MV_EXPORTA(Mavro_Cancelamentos, (Buffer(valor)), Completo, " Mavro_Cancelamentos", (Zeros<14>))
MV_EXPORTA(Mavro_UltimoItemVendido, (Buffer(numero)), Completo, " Mavro_UltimoItemVendido", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_NumeroSubstituicoesProprietario, (Buffer(numero)), Completo, " Mavro_NumeroSubstituicoesProprietario", (Zeros<4>))
MV_EXPORTA(Mavro_SimboloMoeda, (Buffer(simbolo)), Completo, " Mavro_SimboloMoeda", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_ClicheProprietario, (Buffer(cliche)), Completo, " Mavro_ClicheProprietario", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_NumeroOperacoesNaoFiscais, (Buffer(numero)), Completo, " Mavro_NumeroOperacoesNaoFiscais", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_NumeroIntervencoes, (Buffer(numero)), Completo, " Mavro_NumeroIntervencoes", (Zeros<4>))
MV_EXPORTA(Mavro_NumeroReducoes, (Buffer(numero)), Completo, " Mavro_NumeroReducoes", (Zeros<4>))
MV_EXPORTA(Mavro_DataHoraImpressora, (Buffer(data), Buffer(hora)), Completo, " Mavro_DataHoraImpressora", (ComoEsta<Ate<7>>, Segunda<ComoEsta<Resposta>>))
MV_EXPORTA(Mavro_DataMovimento, (Buffer(data)), Completo, " Mavro_DataMovimento", (ComoEsta<Ate<7>>))
MV_EXPORTA(Mavro_VerificaTipoImpressora, (IntOut(tipo)), Completo, " Mavro_VerificaTipoImpressora", ())
MV_EXPORTA(Mavro_VerificaEstadoGaveta, (IntOut(estado)), Completo, " Mavro_VerificaEstadoGaveta", ())
MV_EXPORTA(Mavro_VerificaImpressoraLigada, (), Completo, " Mavro_VerificaImpressoraLigada", ())
MV_EXPORTA(Mavro_CNPJMFD, (Buffer(cnpj)), Completo, " Mavro_CNPJMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_ComprovantesNaoFiscaisNaoEmitidosMFD, (Buffer(numero)), Completo, " Mavro_ComprovantesNaoFiscaisNaoEmitidosMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_ContadorComprovantesCreditoMFD, (Buffer(numero)), Completo, " Mavro_ContadorComprovantesCreditoMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_ContadorOperacoesNaoFiscaisCanceladasMFD, (Buffer(numero)), Completo, " Mavro_ContadorOperacoesNaoFiscaisCanceladasMFD", (Zeros<4>))
MV_EXPORTA(Mavro_ContadorCupomFiscalMFD, (Buffer(numero)), Completo, " Mavro_ContadorCupomFiscalMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_ContadorFitaDetalheMFD, (Buffer(numero)), Completo, " Mavro_ContadorFitaDetalheMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_ContadorRelatoriosGerenciaisMFD, (Buffer(numero)), Completo, " Mavro_ContadorRelatoriosGerenciaisMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_DataHoraUltimoDocumentoMFD, (Buffer(dataHora)), Completo, " Mavro_DataHoraUltimoDocumentoMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_HabilitaDesabilitaRetornoEstendidoMFD, (Texto(flag)), Completo, " Mavro_HabilitaDesabilitaRetornoEstendidoMFD", ())
MV_EXPORTA(Mavro_InscricaoEstadualMFD, (Buffer(ie)), Completo, " Mavro_InscricaoEstadualMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_InscricaoMunicipalMFD, (Buffer(im)), Completo, " Mavro_InscricaoMunicipalMFD", (ComoEsta<Resposta>))
// The third output is the export's own text, filled by the command-language
// member only; it never goes to "RETORNO.TXT".
MV_EXPORTA(Mavro_MarcaModeloTipoImpressoraMFD, (Buffer(marca), Buffer(modelo), BufferProprio(tipo)), Completo, " Mavro_MarcaModeloTipoImpressoraMFD", (ComoEsta<Ate<16>>, Segunda<ComoEsta<Ate<21>>>, Propria<Ate<8>>))
MV_EXPORTA(Mavro_MinutosEmitindoDocumentosFiscaisMFD, (Buffer(minutos)), Completo, " Mavro_MinutosEmitindoDocumentosFiscaisMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_VerificaSensorPoucoPapelMFD, (Buffer(estado)), SemBinario, " Mavro_VerificaPapel", (ComoEsta<Ate<2>>))
MV_EXPORTA(Mavro_NumeroSerieMemoriaMFD, (Buffer(numero)), Completo, " Mavro_NumeroSerieMemoriaMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_PercentualLivreMFD, (Buffer(texto)), Completo, " Mavro_PercentualLivreMFD", (ComoEsta<Ate<7>>))
MV_EXPORTA(Mavro_ReducoesRestantesMFD, (Buffer(numero)), Completo, " Mavro_ReducoesRestantesMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_TamanhoTotalMFD, (Buffer(texto)), Completo, " Mavro_TamanhoTotalMFD", (ComoEsta<Ate<10>>))
MV_EXPORTA(Mavro_TempoOperacionalMFD, (Buffer(minutos)), Completo, " Mavro_TempoOperacionalMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_TotalLivreMFD, (Buffer(total)), Completo, " Mavro_TotalLivreMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_ValorPagoUltimoCupom, (Buffer(valor)), Completo, " Mavro_ValorPagoUltimoCupom", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_LeNomeRelatorioGerencial, (Texto(indice), Buffer(nome)), SoFamilia0, " Mavro_LeNomeRelatorioGerencial", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_FlagsFiscaisStr, (Buffer(texto)), SemBinario, " Mavro_FlagsFiscaisStr", (ComoEsta<Ate<4>>))
MV_EXPORTA(Mavro_VerificaEstadoGavetaStr, (Buffer(texto)), SemBinario, " Mavro_VerificaEstadoGavetaStr", (ComoEsta<Ate<2>>))
MV_EXPORTA(Mavro_VerificaTipoImpressoraStr, (Buffer(texto)), SemBinario, " Mavro_VerificaTipoImpressoraStr", (ComoEsta<Ate<41>>))
MV_EXPORTA(Mavro_SubTotalComprovanteNaoFiscalMFD, (Buffer(subtotal)), SemNumerico, "SubTotalComprovanteNaoFiscalMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_GrandeTotalUltimaReducaoMFD, (Buffer(valor)), SoFamilia0, " Mavro_GrandeTotalUltimaReducaoMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_DataMovimentoUltimaReducaoMFD, (Buffer(data)), SoFamilia0, "Mavro_DataMovimentoUltimaReducaoMFD", (ComoEsta<Ate<7>>))
MV_EXPORTA(Mavro_VerificaFormasPagamento, (Buffer(saida)), SemBinario, Inexistente(" Mavro_VerificaFormasPagamento"), (ComoEsta<Ate<3016>>))
MV_EXPORTA(Mavro_VerificaFormasPagamentoMFD, (Buffer(saida)), SoFamilia0, Inexistente(" Mavro_VerificaFormasPagamentoMFD"), (ComoEsta<Ate<920>>))
MV_EXPORTA(Mavro_RetornoAliquotas, (Buffer(saida)), Completo, " Mavro_RetornoAliquotas", (ComoEsta<Ate<81>>))
MV_EXPORTA(Mavro_ValorTotalizadorNaoFiscal, (Texto(indiceOuNome), Buffer(valor)), Completo, " Mavro_ValorTotalizadorNaoFiscal", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_VerificaTotalizadoresParciais, (Buffer(saida)), Completo, " Mavro_VerificaTotalizadoresParciais", (ComoEsta<Ate<446>>))
MV_EXPORTA(Mavro_VerificaTotalizadoresParciaisMFD, (Buffer(saida)), Completo, " Mavro_VerificaTotalizadoresParciaisMFD", (ComoEsta<Ate<890>>))
MV_EXPORTA(Mavro_VerificaDepartamentos, (Buffer(saida)), Completo, " Mavro_VerificaDepartamentos", (ComoEsta<Ate<1020>>))
MV_EXPORTA(Mavro_DadosUltimaReducao, (Buffer(saida)), Completo, " Mavro_DadosUltimaReducao", (ComoEsta<Ate<632>>))
MV_EXPORTA(Mavro_DadosUltimaReducaoMFD, (Buffer(saida)), SoFamilia0, " Mavro_DadosUltimaReducaoMFD", (ComoEsta<Ate<1279>>))
MV_EXPORTA(Mavro_ContadoresTotalizadoresNaoFiscais, (Buffer(saida)), Completo, " Mavro_ContadoresTotalizadoresNaoFiscais", (ComoEsta<Ate<45>>))
MV_EXPORTA(Mavro_VerificaTotalizadoresNaoFiscais, (Buffer(saida)), Completo, " Mavro_VerificaTotalizadoresNaoFiscais", (ComoEsta<Ate<180>>))
MV_EXPORTA(Mavro_VerificaTotalizadoresNaoFiscaisMFD, (Buffer(saida)), SoFamilia0, " Mavro_VerificaTotalizadoresNaoFiscaisMFD", (ComoEsta<Ate<300>>))
MV_EXPORTA(Mavro_VerificaAliquotasICMS, (Buffer(saida)), SoFamilia0, " Mavro_VerificaAliquotasICMS", (ComoEsta<Ate<80>>))
MV_EXPORTA(Mavro_VerificaAliquotasIss, (Buffer(saida)), Completo, " Mavro_VerificaAliquotasIss", (ComoEsta<Ate<80>>))
MV_EXPORTA(Mavro_VerificaRecebimentoNaoFiscal, (Buffer(saida)), Completo, " Mavro_VerificaRecebimentoNaoFiscal", (ComoEsta<Ate<2200>>))
MV_EXPORTA(Mavro_VerificaRecebimentoNaoFiscalMFD, (Buffer(saida)), SoFamilia0, " Mavro_VerificaRecebimentoNaoFiscalMFD", (ComoEsta<Ate<1020>>))
MV_EXPORTA(Mavro_VerificaIndiceAliquotasIss, (Buffer(saida)), Completo, " Mavro_VerificaIndiceAliquotasIss", (ComoEsta<Ate<80>>))
MV_EXPORTA(Mavro_VerificaIndiceAliquotasICMS, (Buffer(saida)), SoFamilia0, " Mavro_VerificaIndiceAliquotasICMS", (ComoEsta<Ate<80>>))
MV_EXPORTA(Mavro_VerificaRelatorioGerencialMFD, (Buffer(saida)), Completo, " Mavro_VerificaRelatorioGerencialMFD", (ComoEsta<Ate<660>>))


// ---------------------------------------------------------------- Programming, cheque, authentication and barcodes
MV_EXPORTA(Mavro_AcionaGuilhotinaMFD, (Int(tipo)), SoFamilia0, " Mavro_AcionaGuilhotinaMFD", ())
MV_EXPORTA(Mavro_ProgramaMoedaPlural, (Texto(nome)), Completo, " Mavro_ProgramaMoedaPlural", ())
MV_EXPORTA(Mavro_ProgramaMoedaSingular, (Texto(nome)), Completo, " Mavro_ProgramaMoedaSingular", ())
MV_EXPORTA(Mavro_AcionaGaveta, (), Completo, " Mavro_AcionaGaveta", ())
MV_EXPORTA(Mavro_ImprimeConfiguracoesImpressora, (), Completo, " Mavro_ImprimeConfiguracoesImpressora", ())
MV_EXPORTA(Mavro_ImprimeDepartamentos, (), Completo, " Mavro_ImprimeDepartamentos", ())
MV_EXPORTA(Mavro_UsaRelatorioGerencialMFD, (Texto(texto)), Completo, " Mavro_UsaRelatorioGerencialMFD", ())
MV_EXPORTA(Mavro_AbreRelatorioGerencialMFD, (Texto(indice)), Completo, " Mavro_AbreRelatorioGerencialMFD", ())
MV_EXPORTA(Mavro_AlteraSimboloMoeda, (Texto(simbolo)), Completo, " Mavro_AlteraSimboloMoeda", ())
MV_EXPORTA(Mavro_ProgramaAliquota, (Texto(aliquota), Int(tipo)), SemBinario, " Mavro_ProgramaAliquota", ())
MV_EXPORTA(Mavro_ProgramaHorarioVerao, (), Completo, " Mavro_ProgramaHorarioVerao", ())
MV_EXPORTA(Mavro_ProgramaTruncamento, (), Completo, " Mavro_ProgramaTruncamento", ())
MV_EXPORTA(Mavro_NomeiaDepartamento, (Int(indice), Texto(nome)), Completo, " Mavro_NomeiaDepartamento", ())
MV_EXPORTA(Mavro_NomeiaTotalizadorNaoSujeitoIcms, (Int(indice), Texto(nome)), Completo, " Mavro_NomeiaTotalizadorNaoSujeitoICMS", ())
MV_EXPORTA(Mavro_EspacoEntreLinhas, (Int(linhas)), Completo, " Mavro_EspacoEntreLinhas", ())
MV_EXPORTA(Mavro_ResetaImpressora, (), Completo, " Mavro_ResetaImpressora", ())
MV_EXPORTA(Mavro_NomeiaRelatorioGerencialMFD, (Texto(indice), Texto(nome)), Completo, " Mavro_NomeiaRelatorioGerencialMFD", ())
MV_EXPORTA(Mavro_ProgramaFormaPagamentoMFD, (Texto(nome), Texto(vinculado)), Completo, " Mavro_ProgramaFormaPagamentoMFD", ())
MV_EXPORTA(Mavro_ProgramaArredondamento, (), Completo, " Mavro_ProgramaArredondamento", ())
MV_EXPORTA(Mavro_AtivaDesativaVendaUmaLinhaMFD, (Int(modo)), SoFamilia0, " Mavro_AtivaDesativaVendaUmaLinhaMFD", ())
MV_EXPORTA(Mavro_ImprimeCheque, (Texto(banco), Texto(valor), Texto(favorecido), Texto(cidade), Texto(data), Texto(mensagem)), Completo, " Mavro_ImprimeCheque", ())
MV_EXPORTA(Mavro_ImprimeChequeMFD, (Texto(banco), Texto(valor), Texto(favorecido), Texto(cidade), Texto(data), Texto(mensagem), Texto(setimo), Texto(oitavo)), Completo, " Mavro_ImprimeChequeMFD", ())
MV_EXPORTA(Mavro_LeituraCheque, (Buffer(cmc7)), Completo, " Mavro_LeituraChequeMFD", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_CancelaImpressaoCheque, (), Completo, " Mavro_CancelaImpressaoCheque", ())
MV_EXPORTA(Mavro_VerificaStatusCheque, (IntOut(estado)), Completo, " Mavro_VerificaStatusCheque", ())
MV_EXPORTA(Mavro_IncluiCidadeFavorecido, (Texto(cidade), Texto(favorecido)), Completo, " Mavro_IncluiCidadeFavorecido", ())
MV_EXPORTA(Mavro_ImprimeCopiaCheque, (), Completo, " Mavro_ImprimeCopiaCheque", ())
MV_EXPORTA(Mavro_ProgramaCaracterAutenticacao, (Texto(caracter)), Completo, " Mavro_ProgramaCaracterAutenticacao", ())
MV_EXPORTA(Mavro_AutenticacaoMFD, (Texto(linhas), Texto(texto)), SemNumerico, " Mavro_AutenticacaoMFD", ())
MV_EXPORTA(Mavro_Autenticacao, (), Completo, " Mavro_Autenticacao", ())
MV_EXPORTA(Mavro_CodigoBarrasCODABARMFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasCODABARMFD", ())
MV_EXPORTA(Mavro_CodigoBarrasCODE128MFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasCODE128MFD", ())
MV_EXPORTA(Mavro_CodigoBarrasCODE39MFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasCODE39MFD", ())
MV_EXPORTA(Mavro_CodigoBarrasCODE93MFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasCODE93MFD", ())
MV_EXPORTA(Mavro_CodigoBarrasEAN13MFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasEAN13MFD", ())
MV_EXPORTA(Mavro_CodigoBarrasEAN8MFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasEAN8MFD", ())
MV_EXPORTA(Mavro_CodigoBarrasISBNMFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasISBNMFD", ())
MV_EXPORTA(Mavro_CodigoBarrasITFMFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasITFMFD", ())
MV_EXPORTA(Mavro_CodigoBarrasMSIMFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasMSIMFD", ())
MV_EXPORTA(Mavro_CodigoBarrasPLESSEYMFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasPLESSEYMFD", ())
MV_EXPORTA(Mavro_CodigoBarrasUPCAMFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasUPCAMFD", ())
MV_EXPORTA(Mavro_CodigoBarrasUPCEMFD, (Texto(dados)), SemBinario, " Mavro_CodigoBarrasUPCEMFD", ())
MV_EXPORTA(Mavro_ConfiguraCodigoBarrasMFD, (Int(altura), Int(largura), Int(posicao), Int(fonte), Int(quinto)), SemBinario, " Mavro_ConfiguraCodigoBarrasMFD", ())

// ---------------------------------------------------------------- Exports with steps of their own
// Always the command language, whatever the family.
MV_EXPORTA(Mavro_ExecutaComando, (Texto(comando), Texto(parametros)), Propria, "", ())
MV_EXPORTA(Mavro_ExecutaLeitura, (Texto(comando), Texto(parametros), Buffer(resposta)), Propria, "", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_AvancaCorta, (Int(linhas), Int(tipoCorte)), Propria, "", ())
MV_EXPORTA(Mavro_StatusEstendidoMFD, (IntOut(estado)), Propria, "", ())
MV_EXPORTA(Mavro_LeCodigoNacionalIdentificacaoECF, (Buffer(codigo)), Propria, "", (ComoEsta<Ate<7>>))
MV_EXPORTA(Mavro_RelatorioSintegraMFD, (Int(flags), Texto(destino), Texto(mes), Texto(ano), Texto(RazaoSocial), Texto(Logradouro), Texto(Numero), Texto(Complemento), Texto(Bairro), Texto(Municipio), Texto(CEP), Texto(Telefone), Texto(Fax), Texto(Contato)), SempreKOV, " Mavro_RelatorioSintegraMFD", ())
// The fiscal files.
MV_EXPORTA(Sintegra_ApagaFiles, (), Propria, "", ())
MV_EXPORTA(RFD_ConvertedaMFD, (Texto(crz)), Propria, "", ())
MV_EXPORTA(Mavro_RelatorioSintegraMFDBinario, (Int(flags), Texto(origem), Texto(destino), Texto(RazaoSocial), Texto(Logradouro), Texto(Numero), Texto(Complemento), Texto(Bairro), Texto(Municipio), Texto(CEP), Texto(Telefone), Texto(Fax), Texto(Contato)), Propria, "", ())
MV_EXPORTA(Mavro_DownloadMFD, (Texto(arquivo), Texto(tipo), Texto(inicio), Texto(fim), Texto(usuario)), Propria, "", ())
MV_EXPORTA(RFD_SetaStorage, (Int(valor)), Propria, "", ())
MV_EXPORTA(AtoCotepe_SetaTDMFlag, (Int(valor)), Propria, "", ())
MV_EXPORTA(RFD_SetaEmiteLMF_RFD, (Int(valor)), Propria, "", ())
MV_EXPORTA(RFD_ApagaArquivos, (), Propria, "", ())
MV_EXPORTA(RFD_ConvertedaMFDData, (Texto(DataInicial), Texto(DataFinal)), Propria, "", ())
// The command language again.
MV_EXPORTA(Mavro_VerificaEstadoImpressora, (IntOut(ack), IntOut(st1), IntOut(st2)), SempreKOV, " Mavro_VerificaEstadoImpressora", ())
MV_EXPORTA(Mavro_VerificaEstadoImpressoraStr, (Buffer(ack), Buffer(st1), Buffer(st2)), Propria, "", (SoNoSucesso<Propria<Ate<12>>>, SoNoSucesso<Propria<Ate<12>>>, SoNoSucesso<Propria<Ate<12>>>))
// The open-report flag around a full dispatch.
MV_EXPORTA(Mavro_RelatorioGerencial, (TextoRepassado(texto)), Propria, "", ())
// "ID.TXT" of an earlier coupon is dropped before a full dispatch.
MV_EXPORTA(Mavro_AbreCupom, (TextoRepassado(cpf)), Propria, "", ())
MV_EXPORTA(Mavro_AbreCupomMFD, (TextoRepassado(cpf), TextoRepassado(nome), TextoRepassado(endereco)), Propria, "", ())
// The command-language family only.
MV_EXPORTA(Mavro_NumeroSerieCriptografado, (Buffer(serie)), Propria, "", (SoNoSucesso<ComoEsta<Resposta>>))
// The speed is checked first; then the command-language family only.
MV_EXPORTA(Mavro_ProgramaBaudRate, (Texto(velocidade)), Propria, "", ())
// Never speak to a device.
MV_EXPORTA(Mavro_ProgramaIdAplicativoMFD, (Texto(nome)), Propria, "", ())
MV_EXPORTA(Mavro_VerificaReducaoZAutomatica, (IntOut(flag)), Propria, "", ())
MV_EXPORTA(Mavro_NumeroSerieDescriptografado, (Texto(texto), Buffer(serie)), Propria, "", (ComoEsta<Resposta>))
MV_EXPORTA(Mavro_LinhasEntreCupons, (Int(linhas)), Propria, "", ())
MV_EXPORTA(Mavro_LeArquivoRetorno, (Buffer(linha)), Propria, "", (Propria<Resposta>))
MV_EXPORTA(Mavro_TerminaFechamentoCupomCodigoBarrasMFD, (TextoIgnorado(ignorado1), TextoIgnorado(ignorado2), TextoIgnorado(ignorado3), Ignorado(ignorado4), Ignorado(ignorado5), Ignorado(ignorado6), Ignorado(ignorado7), Ignorado(ignorado8), Ignorado(ignorado9), Ignorado(ignorado10)), Propria, "", ())
MV_EXPORTA(Mavro_DownloadMF, (Ignorado(ignorado)), Propria, "", ())
// Calls of other exports.
MV_EXPORTA(Mavro_LeParametrosPAF, (Buffer(cnpj), Buffer(data), Buffer(hora), Buffer(numeroSerie), Buffer(numeroCaixa), Buffer(grandeTotal)), Propria, "", (Espacos<18>, ComoEsta<Ate<7>>, ComoEsta<Resposta>, ComoEsta<Resposta>, Zeros<4>, Zeros<18>))
MV_EXPORTA(Mavro_TerminaFechamentoCupom, (TextoRepassado(mensagem)), Propria, "", ())

// ---------------------------------------------------------------- Second names
MV_EXPORTA(Mavro_ValorTotalizadorNaoFiscalMFD, (Texto(indiceOuNome), Buffer(valor)), SegundoNome, Mavro_ValorTotalizadorNaoFiscal, (indiceOuNome, valor))
MV_EXPORTA(Mavro_CGC_IE, (Buffer(cnpj), Buffer(ie)), SegundoNome, Mavro_CNPJ_IE, (cnpj, ie))
MV_EXPORTA(Mavro_ContadoresTotalizadoresNaoFiscaisMFD, (Buffer(saida)), SegundoNome, Mavro_ContadoresTotalizadoresNaoFiscais, (saida))
MV_EXPORTA(Mavro_MapaResumoMFD, (), SegundoNome, Mavro_MapaResumo, ())
MV_EXPORTA(Mavro_RelatorioTipo60AnaliticoMFD, (), SegundoNome, Mavro_RelatorioTipo60Analitico, ())
MV_EXPORTA(Mavro_ValorFormaPagamentoMFD, (Texto(forma), Buffer(valor)), SegundoNome, Mavro_ValorFormaPagamento, (forma, valor))
MV_EXPORTA(Mavro_CancelaCupomMFD, (Ignorado(ignorado1), Ignorado(ignorado2), Ignorado(ignorado3)), SegundoNome, Mavro_CancelaCupom, ())
MV_EXPORTA(Mavro_VerificaEstadoImpressoraMFD, (IntOut(ack), IntOut(st1), IntOut(st2), Ignorado(ignorado)), SegundoNome, Mavro_VerificaEstadoImpressora, (ack, st1, st2))

// ---------------------------------------------------------------- Receipt printer and scale
MV_EXPORTA(Tosk_EnviaBuffer, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_EnviaBufferFormatado, (Texto(texto), Int(a2), Int(a3), Int(a4), Int(a5), Int(a6)), Propria, "", ())
MV_EXPORTA(Tosk_EnviaComando, (Dados(dados), Int(tamanho)), Propria, "", ())
MV_EXPORTA(Tosk_VerificaOnLine, (), Propria, "", ())
MV_EXPORTA(Tosk_VerificaPoucoPapel, (), Propria, "", ())
MV_EXPORTA(Tosk_VerificaFimPapel, (), Propria, "", ())
MV_EXPORTA(Tosk_VerificaEstadoGaveta, (), Propria, "", ())
MV_EXPORTA(Tosk_AcionaGaveta, (), Propria, "", ())
MV_EXPORTA(Tosk_AcionaBuzLite, (Int(vezes), Int(duracao), Int(intervalo)), Propria, "", ())
MV_EXPORTA(Tosk_AcionaGuilhotina, (Int(modo)), Propria, "", ())
MV_EXPORTA(Tosk_AcionaGuilhotinaParcial, (Int(n)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasUPCA, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasUPCE, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasEAN13, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasEAN8, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasCODE39, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasCODE93, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasCODE128, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasITF, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasCODABAR, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasISBN, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasMSI, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasPLESSEY, (Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeCodigoBarrasPDF417, (Int(p1), Int(p2), Int(p3), Int(p4), Texto(texto)), Propria, "", ())
MV_EXPORTA(Tosk_ConfiguraCodigoBarras, (Int(p1), Int(p2), Int(p3), Int(p4), Int(p5)), Propria, "", ())
MV_EXPORTA(Tosk_AjustaLarguraPapel, (Int(largura)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeBmpEspecial, (Ignorado(ignorado1), Ignorado(ignorado2), Ignorado(ignorado3), Ignorado(ignorado4)), Propria, "", ())
MV_EXPORTA(Tosk_ImprimeBitmap, (Ignorado(ignorado1), Ignorado(ignorado2)), Propria, "", ())
MV_EXPORTA(Mavro_LeBalanca, (Texto(porta), Texto(baud), Buffer(peso)), Propria, "", (ComoEsta<Ate<65>>))
// The receipt printer's exports under their second prefix.
MV_EXPORTA(MavroCupom_EnviaBuffer, (Texto(texto)), SegundoNome, Tosk_EnviaBuffer, (texto))
MV_EXPORTA(MavroCupom_EnviaBufferFormatado, (Texto(texto), Int(a2), Int(a3), Int(a4), Int(a5), Int(a6)), SegundoNome, Tosk_EnviaBufferFormatado, (texto, a2, a3, a4, a5, a6))
MV_EXPORTA(MavroCupom_EnviaComando, (Dados(dados), Int(tamanho)), SegundoNome, Tosk_EnviaComando, (dados, tamanho))
MV_EXPORTA(MavroCupom_VerificaOnLine, (), SegundoNome, Tosk_VerificaOnLine, ())
MV_EXPORTA(MavroCupom_VerificaPoucoPapel, (), SegundoNome, Tosk_VerificaPoucoPapel, ())
MV_EXPORTA(MavroCupom_VerificaFimPapel, (), SegundoNome, Tosk_VerificaFimPapel, ())
MV_EXPORTA(MavroCupom_VerificaEstadoGaveta, (), SegundoNome, Tosk_VerificaEstadoGaveta, ())
MV_EXPORTA(MavroCupom_AcionaGaveta, (), SegundoNome, Tosk_AcionaGaveta, ())
MV_EXPORTA(MavroCupom_AcionaBuzLite, (Int(vezes), Int(duracao), Int(intervalo)), SegundoNome, Tosk_AcionaBuzLite, (vezes, duracao, intervalo))
MV_EXPORTA(MavroCupom_AcionaGuilhotina, (Int(modo)), SegundoNome, Tosk_AcionaGuilhotina, (modo))
MV_EXPORTA(MavroCupom_AcionaGuilhotinaParcial, (Int(n)), SegundoNome, Tosk_AcionaGuilhotinaParcial, (n))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasUPCA, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasUPCA, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasUPCE, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasUPCE, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasEAN13, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasEAN13, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasEAN8, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasEAN8, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasCODE39, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasCODE39, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasCODE93, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasCODE93, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasCODE128, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasCODE128, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasITF, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasITF, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasCODABAR, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasCODABAR, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasISBN, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasISBN, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasMSI, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasMSI, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasPLESSEY, (Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasPLESSEY, (texto))
MV_EXPORTA(MavroCupom_ImprimeCodigoBarrasPDF417, (Int(p1), Int(p2), Int(p3), Int(p4), Texto(texto)), SegundoNome, Tosk_ImprimeCodigoBarrasPDF417, (p1, p2, p3, p4, texto))
MV_EXPORTA(MavroCupom_ConfiguraCodigoBarras, (Int(p1), Int(p2), Int(p3), Int(p4), Int(p5)), SegundoNome, Tosk_ConfiguraCodigoBarras, (p1, p2, p3, p4, p5))
MV_EXPORTA(MavroCupom_AjustaLarguraPapel, (Int(largura)), SegundoNome, Tosk_AjustaLarguraPapel, (largura))
MV_EXPORTA(MavroCupom_ImprimeBmpEspecial, (Ignorado(ignorado1), Ignorado(ignorado2), Ignorado(ignorado3), Ignorado(ignorado4)), SegundoNome, Tosk_ImprimeBmpEspecial, (ignorado1, ignorado2, ignorado3, ignorado4))
MV_EXPORTA(MavroCupom_ImprimeBitmap, (Ignorado(ignorado1), Ignorado(ignorado2)), SegundoNome, Tosk_ImprimeBitmap, (ignorado1, ignorado2))
MV_EXPORTA(MavroCupom_RetornoImpressora, (IntOut(codigo), Buffer(mensagem)), SegundoNome, Mavro_RetornoImpressora, (codigo, mensagem))
