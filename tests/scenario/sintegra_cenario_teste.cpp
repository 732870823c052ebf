// The Sintegra export as a host calls it.
#include <gtest/gtest.h>

#include "mavro.h"
#include "tests/support/rfd_teste.h"

namespace {

class SintegraExportacao : public suporte::TesteRfd {};

TEST_F(SintegraExportacao, ApagaFilesApagaSoOsArquivosDoSintegra) {
    for (const char* nome : {"SINT.TXT", "SINTEGRA.TXT", "E15.DAT", "RFD.DAT"}) ambiente_.EscreveArquivo(Temp(nome), "x");
    Sintegra_ApagaFiles();
    EXPECT_FALSE(ambiente_.Existe(Temp("SINT.TXT")));
    EXPECT_FALSE(ambiente_.Existe(Temp("SINTEGRA.TXT")));
    EXPECT_TRUE(ambiente_.Existe(Temp("E15.DAT")));
    EXPECT_TRUE(ambiente_.Existe(Temp("RFD.DAT")));
    // Nothing left to delete: still no failure.
    Sintegra_ApagaFiles();
    EXPECT_TRUE(ambiente_.Existe(Temp("E15.DAT")));
}

}  // namespace
