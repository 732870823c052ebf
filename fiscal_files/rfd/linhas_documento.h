// The document-record line writer: the records waiting in the store become
// lines of the document's partial Ato COTEPE file and, while SintegraAtivo
// is set, keyed lines of "SINT.TXT".
#pragma once

namespace mavro::rfd {

// Reads the E12 to E18 and E21 records of the store and appends their lines
// to RFDTEMP\"RFD" + COO + ExtensaoDataRFD(DataMovimentoRFD); the first line
// of an E12, E14, E21 or E16 record in the call replaces a file left by an
// earlier conversion of the document. A coupon flushed again with its E14
// record alone (a later cancellation) has that line replaced in its file and
// keeps its item and payment lines. FalhaArquivo when the store or a file
// fails; the lines written before stay.
void GeraArquivosRFD();

}  // namespace mavro::rfd
