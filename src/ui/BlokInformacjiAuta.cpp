/*
 * Converts between nine field texts and the fixed 256-byte block. Zbuduj joins the fields with CR
 * terminators and encodes them; Podziel splits decoded text back. TekstBloku and TekstDoZera
 * decode either the whole block or only up to its first zero.
 */
#include "BlokInformacjiAuta.h"

#include "Windows1250.h"

namespace BlokInformacjiAuta {

namespace {

constexpr char16_t Cr = u'\r';

QString Dekoduj(std::span<const std::uint8_t> bajty)
{
    return Windows1250::dekoduj(
        QByteArrayView(reinterpret_cast<const char*>(bajty.data()), static_cast<qsizetype>(bajty.size())));
}

}  // namespace

std::array<std::uint8_t, Rozmiar> Zbuduj(const QStringList& pola)
{
    QString tekst;
    // value(i) gives an empty text for a missing entry, so two fields "A","B" still yield "A\rB\r"
    // followed by seven lone CRs.
    for (int i = 0; i < LiczbaPol; ++i)
        tekst += pola.value(i) + QChar(Cr);
    const QByteArray b = Windows1250::zakoduj(tekst);
    std::array<std::uint8_t, Rozmiar> blok{};
    // Bytes beyond 256 are dropped; the unused tail stays zero from value-initialisation.
    for (int i = 0; i < Rozmiar && i < b.size(); ++i)
        blok[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(b[i]);
    return blok;
}

QStringList Podziel(const QString& tekst)
{
    QStringList pola;
    QString reszta = tekst;
    bool koniec = false;
    for (int i = 0; i < LiczbaPol; ++i) {
        const qsizetype cr = koniec ? -1 : reszta.indexOf(QChar(Cr));
        if (cr < 0) {
            koniec = true;
            pola << QString();
            continue;
        }
        pola << reszta.left(cr);
        // For "A\rB", field one is "A"; "B" has no CR, so fields two to nine are empty.
        reszta.remove(0, cr + 1);
    }
    return pola;
}

QString TekstBloku(std::span<const std::uint8_t> blok)
{
    return Dekoduj(blok);
}

QString TekstDoZera(std::span<const std::uint8_t> blok)
{
    std::size_t n = 0;
    while (n < blok.size() && blok[n] != 0)
        ++n;
    return Dekoduj(blok.first(n));
}

}  // namespace BlokInformacjiAuta
