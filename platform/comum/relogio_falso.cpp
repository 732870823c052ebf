/*
 * Converts civil dates to milliseconds and back, and runs a clock that moves only when it is told
 * to. Installing it fixes a civil start and a monotonic start; both readings add the same elapsed
 * count, so one advance moves them together.
 */
#include "platform/comum/relogio_falso.h"

namespace plat::comum {
namespace {

constexpr std::int64_t kMsPorDia = 86400000;

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t DiasDeData(std::int64_t a, int m, int d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    a -= m <= 2;
    const std::int64_t era = (a >= 0 ? a : a - 399) / 400;
    const std::int64_t aDaEra = a - era * 400;
    const std::int64_t diaDoAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t diaDaEra = aDaEra * 365 + aDaEra / 4 - aDaEra / 100 + diaDoAno;
    // Days are counted from 1 March of year 0, then shifted: 1970-01-01 gives 4 * 146097 + 135080
    // - 719468 = 0.
    return era * 146097 + diaDaEra - 719468;
}

void DataDeDias(std::int64_t z, int& a, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t diaDaEra = z - era * 146097;
    // Leap days are taken out before dividing. On the era's last day, 146096, plain division would
    // give year 400; (146096 - 100 + 4 - 1) / 365 gives 399.
    const std::int64_t aDaEra =
        (diaDaEra - diaDaEra / 1460 + diaDaEra / 36524 - diaDaEra / 146096) / 365;
    const std::int64_t diaDoAno = diaDaEra - (365 * aDaEra + aDaEra / 4 - aDaEra / 100);
    const std::int64_t mp = (5 * diaDoAno + 2) / 153;
    d = static_cast<int>(diaDoAno - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    a = static_cast<int>(aDaEra + era * 400 + (m <= 2));
}

}  // namespace

std::int64_t MsDeDataHora(const DataHora& d) {
    return DiasDeData(d.ano, d.mes, d.dia) * kMsPorDia +
           ((d.hora * 60LL + d.minuto) * 60LL + d.segundo) * 1000LL + d.milissegundo;
}

DataHora DataHoraDeMs(std::int64_t ms) {
    std::int64_t dias = ms / kMsPorDia;
    std::int64_t resto = ms % kMsPorDia;
    // Division truncates towards zero, so times before 1970 leave a negative rest: -1 ms is day 0,
    // rest -1, which becomes day -1 at 23:59:59.999.
    if (resto < 0) {
        resto += kMsPorDia;
        --dias;
    }
    DataHora r;
    DataDeDias(dias, r.ano, r.mes, r.dia);
    r.hora = static_cast<int>(resto / 3600000);
    r.minuto = static_cast<int>(resto / 60000 % 60);
    r.segundo = static_cast<int>(resto / 1000 % 60);
    r.milissegundo = static_cast<int>(resto % 1000);
    return r;
}

void RelogioFalso::Instala(const DataHora& inicio, std::int64_t monotonicoMs,
                           std::int64_t passoLeituraVaziaMs) {
    ativo_ = true;
    inicioCivilMs_ = MsDeDataHora(inicio);
    baseMs_ = monotonicoMs;
    decorridoMs_ = 0;
    passoLeituraVaziaMs_ = passoLeituraVaziaMs;
}

bool RelogioFalso::Agora(DataHora& agora) const {
    if (!ativo_) return false;
    agora = DataHoraDeMs(inicioCivilMs_ + decorridoMs_);
    return true;
}

bool RelogioFalso::Ms(std::int64_t& ms) const {
    if (!ativo_) return false;
    ms = baseMs_ + decorridoMs_;
    return true;
}

bool RelogioFalso::Avanca(std::int64_t ms) {
    if (!ativo_) return false;
    decorridoMs_ += ms;
    return true;
}

}  // namespace plat::comum
