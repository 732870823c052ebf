// The keys of "MAVRO.INI" that an operation reads or writes at its call,
// after the load: one row each, the only place their sections and names are
// written. Members name a key by its row (`ChaveChamada`, frame/configuracao.h);
// the keys the load reads stand in the load's table of frame/configuracao.cpp,
// and the port keys that calls read again are rows of that table too. The
// README's reference of the file is these two tables, and a test holds it so.
//
// MV_CHAVE(section, key, default, what it does, when it is read, what writes it):
// the default is nullptr for a key no call reads; "what it does" is nullptr
// for a key of the load, described in its table; the last two are nullptr
// when no call reads, or writes, the key. No include guard: expanded once per
// use.

// ---------------------------------------------------------------- [Flags]: the library's own bookkeeping
MV_CHAVE(Flags, NumPkt, "1",
         "The number of the last packet sent to a command-language printer: 1 to 255, then 1 again; a value "
         "that is no number counts as 1.",
         "before every command-language packet, under a lock that every process using the file takes",
         "the next number, before the packet goes; a number that cannot be stored is not sent (-24)")
MV_CHAVE(Flags, Gerencial, nullptr, nullptr, nullptr,
         "0 by Mavro_RelatorioGerencial before it opens a report and 1 once it opened one; 0 when the report is "
         "closed (Mavro_FechaRelatorioGerencial, or the close before the next command that is not a read)")
MV_CHAVE(Flags, CupomManiaLido, nullptr, nullptr, nullptr,
         "with HabilitaICMSCupom on: 1 when a coupon's first operation reads the day's ICMS total, 0 at the "
         "coupon's closing")
MV_CHAVE(Flags, CupomManiaValorAux, nullptr, nullptr, nullptr,
         "with HabilitaICMSCupom on: the day's ICMS total when a coupon starts, 0 at its closing")
MV_CHAVE(Flags, CupomManiaTotalImp, nullptr, nullptr, nullptr,
         "with HabilitaICMSCupom on: the coupon's ICMS total, at its closing")
MV_CHAVE(Flags, LMFAUT_UltimaData, nullptr, nullptr, nullptr,
         "the month of the automatic fiscal-memory reading, once it ran")

// ---------------------------------------------------------------- [Sistema]: settings an export writes
MV_CHAVE(Sistema, Porta, nullptr, nullptr, nullptr,
         "Mavro_IniciaPorta: \"COM\" and the number in characters 4 and 5 of its argument")
MV_CHAVE(Sistema, BAUD, nullptr, nullptr, nullptr,
         "Mavro_ProgramaBaudRate: the speed, once the printer took it (the port keeps its speed until the port "
         "keys are read again)")
MV_CHAVE(Sistema, IdAplicativo, nullptr, nullptr, nullptr, "Mavro_ProgramaIdAplicativoMFD: the name")
MV_CHAVE(Sistema, EspacamentoDocumentos, nullptr, nullptr, nullptr,
         "Mavro_LinhasEntreCupons: the lines, 30 at most")

// ---------------------------------------------------------------- [ECF]
MV_CHAVE(ECF, UF, "", nullptr, "again at every Sintegra file (Mavro_RelatorioSintegraMFD, "
         "Mavro_RelatorioSintegraMFDBinario), which records it", nullptr)

// ---------------------------------------------------------------- [Opcional]: cheque defaults
MV_CHAVE(Opcional, Cidade, "", "The city a cheque takes when the host gives none.",
         "at every cheque (Mavro_ImprimeCheque, Mavro_ImprimeChequeMFD) whose city is empty or blank",
         "Mavro_IncluiCidadeFavorecido: its city")
MV_CHAVE(Opcional, Favorecido, "", "The payee a cheque takes when the host gives none.",
         "at every cheque (Mavro_ImprimeCheque, Mavro_ImprimeChequeMFD) whose payee is empty or blank",
         "Mavro_IncluiCidadeFavorecido: its payee")

// ---------------------------------------------------------------- [SoftwareHouse]: record E00 of the RFD files
#define MV_RFD "at the end of every RFD file (RFD_ConvertedaMFD, RFD_ConvertedaMFDData, a Z reduction with " \
               "GERA_RFD_REDZ \"1\"); a file there but unreadable makes none"
MV_CHAVE(SoftwareHouse, CNPJ, "", "The software house's CNPJ in record E00: its digits, 14 at most.", MV_RFD,
         nullptr)
MV_CHAVE(SoftwareHouse, IE, "", "The software house's state registration in record E00: its digits, 14 at most.",
         MV_RFD, nullptr)
MV_CHAVE(SoftwareHouse, IM, "", "The software house's city registration in record E00: its digits, 14 at most.",
         MV_RFD, nullptr)
MV_CHAVE(SoftwareHouse, RazaoSocial, "", "The software house's name in record E00, 40 characters.", MV_RFD,
         nullptr)
MV_CHAVE(SoftwareHouse, NomeAplicativo, "", "The application's name in record E00, 40 characters.", MV_RFD,
         nullptr)
MV_CHAVE(SoftwareHouse, Versao, "", "The application's version in record E00, 10 characters.", MV_RFD, nullptr)
MV_CHAVE(SoftwareHouse, COO, "", "The application's COO field of record E00, 6 digits.", MV_RFD, nullptr)
MV_CHAVE(SoftwareHouse, NumeroAplicativo, "", "The application's number in record E00, 2 digits.", MV_RFD,
         nullptr)
MV_CHAVE(SoftwareHouse, Linha1, "", "The first free line of record E00, 42 characters.", MV_RFD, nullptr)
MV_CHAVE(SoftwareHouse, Linha2, "", "The second free line of record E00, 42 characters.", MV_RFD, nullptr)
#undef MV_RFD
