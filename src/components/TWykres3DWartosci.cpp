// What the map chart shows of the maps in its work picture: the live cursor, the difference bars,
// the surfaces and power curves, the multiplier, the map tables, the correction curves and the
// history strip.

#include "TWykres3D.h"

#include "AdresyNastaw.h"

#include "ArytmetykaWykresu.h"
#include "TWykres3DRysowanie.h"
#include "Trend.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace GeometriaWykresu;
using namespace RysowanieWykresu;
using ArytmetykaWykresu::Obetnij;
using Rzecz = ArytmetykaWykresu::Rzecz;

namespace {

// The smallest size at which the bars' value labels are still written.
constexpr int NajmniejszaCzcionkaSlupkow = 6;

}  // namespace

// Draws what the chart shows of the maps in its work picture, with every method reading the layout
// held in uklad_. rysujKomorke and rysujTabeleMap draw the map table, rysujKursor and
// rysujKursorSiatki draw the live cursor in XOR mode, and rysujSlupki draws the difference bars.
// rysujPowierzchnie draws the 3D surfaces and hands on to rysujPelneObciazenie, which with
// rysujMoc fits its curves through liniaTrendu's per-slot cache in trendy_. rysujMnoznik and
// rysujKorekty rebuild punktyMnoznika_ or punktyKorekty_ with the screen points of their curve on
// every paint, and rysujMnoznik hands over to rysujWskaznikMieszanki when Algorytm is 1.
// rysujHistorie carries its vertical scale in historiaMaks_ from one frame to the next.
void TWykres3D::rysujKomorke(QPainter& p, int c, int r, const QString& t, int rodzaj)
{
    const auto& u = uklad_;
    // A row of -1 stands for row Wiersze, one past the last map row. Rows count upward from
    // siatkaDol, so this row lies just above the grid.
    if (r == -1)
        r = Wiersze;
    // The font size follows whichever cell side limits it. With rows 20 px and columns 80 px, 60 <
    // 80, so the size is Obetnij(20 * 0.29 + 4) = Obetnij(9.8). The third argument is true in
    // every view but Korekty.
    czcionka(p,
             3 * u.wysokoscWiersza < u.szerokoscKolumny ? Obetnij(u.wysokoscWiersza * static_cast<Rzecz>(0.29) + 4)
                                                        : Obetnij(u.szerokoscKolumny * static_cast<Rzecz>(0.12) + 4),
             model_.AktualnyWidok() != MapaModel::Korekty);
    // Column c sits in slot c + 1, because slot 0 holds the row labels. The right and bottom edges
    // go one pixel past the next cell's start, so neighbouring cells share their border lines.
    const int l = u.siatkaLewy + u.szerokoscKolumny * (c + 1);
    const int rr = u.siatkaLewy + u.szerokoscKolumny * (c + 2) + 1;
    const int g = u.siatkaDol - (r + 1) * u.wysokoscWiersza;
    const int d = u.siatkaDol - r * u.wysokoscWiersza + 1;
    // Kind 0 draws a raised, button-faced cell with a text. Any other kind draws only the hatch
    // that marks which maps have a value in the cell.
    if (rodzaj == 0) {
        const QColor twarz = palette().color(QPalette::Button);
        pioro(p, Qt::black);
        p.setBrush(twarz);
        p.drawRect(prostokat(l, g, rr, d));
        // The light and dark bevel lines are drawn only when rows are taller than 8 px.
        if (u.wysokoscWiersza > 8) {
            pioro(p, twarz.lighter(104), 2);
            p.drawLine(l + 1, g + 2, rr - 2, g + 2);
            pioro(p, twarz.darker(104), 2);
            p.drawLine(l + 1, d - 2, rr - 2, d - 2);
        }
        p.setPen(Qt::black);
        const int h = p.fontMetrics().height();
        // The text is inset by a tenth of the column width and centred vertically on the font
        // height.
        tekst(p, l + u.szerokoscKolumny / 10 + 1, g + (d - g - h) / 2, t);
    } else {
        // a and b are the first and second map's values in the cell, and zero means there is no
        // value. Both present gives a cross hatch in the difference colour. Only one present gives
        // a diagonal hatch in that map's colour, each map with its own slant.
        const int a = mapa(0, c, r), b = mapa(1, c, r);
        pioro(p, Szary);
        if (a != 0 && b != 0)
            p.setBrush(QBrush(kolorW(model_.KolorRoznicy()[1]), Qt::DiagCrossPattern));
        else if (a != 0)
            p.setBrush(QBrush(kolorW(model_.KolorBenzyny()[1]), Qt::BDiagPattern));
        else if (b != 0)
            p.setBrush(QBrush(kolorW(model_.KolorGazu()[1]), Qt::FDiagPattern));
        else
            p.setBrush(Qt::NoBrush);
        // A cell with neither value gets no outline at all. A filled cell gets the gray outline
        // and an inner white one.
        if (a != 0 || b != 0) {
            p.drawRect(prostokat(l, g, rr, d));
            pioro(p, Qt::white);
            p.setBrush(Qt::NoBrush);
            p.drawRect(prostokat(l + 1, g + 1, rr - 1, d - 1));
        }
    }
    // Re-applies the current point size with czcionka's default for the third argument, and
    // restores a solid brush for later drawing.
    czcionka(p, p.font().pointSize());
    p.setBrush(Qt::SolidPattern);
}

void TWykres3D::rysujKursor(QPainter& p)
{
    const auto k = model_.OstatniKursor();
    // Nothing is drawn when there is no cursor sample (negative obroty) or the cursor mode is off.
    if (k.obroty < 0 || model_.TrybKursora() == 0)
        return;
    // Inverting, as the overlay always was, keeps the lines visible on any background.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    pioro(p, Qt::white);
    const auto& u = uklad_;
    const int widok = model_.AktualnyWidok();
    const auto pionowa = [&] {
        if (zakresX_ == 0)
            return;
        // Time runs across the plot as czas / zakresX_ of its width. The check above keeps a zero
        // range from dividing.
        const int x = u.lewy + k.czas * u.szerokosc / zakresX_;
        p.drawLine(x, u.dol, x, u.dol - u.wysokosc);
    };
    const auto tabela = [&] {
        // Load is clamped to 1..99 and rpm to 12..254, so the lines stay inside the grid. The rpm
        // scale spans Kolumny + 1 column widths, label slot included, so n = 128 lands halfway
        // across that span. Load is a percentage of the grid height.
        const int pp = std::clamp(k.obciazenie, 1, 99), n = std::clamp(k.obroty, 12, 254);
        const int x = u.siatkaLewy + (Kolumny + 1) * u.szerokoscKolumny * n / 256;
        p.drawLine(x, u.siatkaDol, x, u.siatkaDol - Wiersze * u.wysokoscWiersza);
        const int y = u.siatkaDol - pp * u.wysokoscWiersza * Wiersze / 100;
        p.drawLine(u.siatkaLewy + u.szerokoscKolumny, y, u.siatkaLewy + (Kolumny + 1) * u.szerokoscKolumny, y);
    };
    // Views 0 and 3 get only the time line, and view 1 adds a horizontal load line. View 2 draws
    // three lines through the live point in 3D. View 4 draws the table cross, plus the time line
    // when the multiplier is checked, and view 5 handles corrections.
    if (widok == 0 || widok == 3) {
        pionowa();
    } else if (widok == 1) {
        pionowa();
        const int y = u.dol - k.obciazenie * u.wysokosc / 100;
        p.drawLine(u.lewy, y, u.lewy + u.szerokosc, y);
    } else if (widok == 2) {
        // The point is centred before projection: rpm around 128, load around 50 and time around
        // half of zakresX_.
        const double uu = k.obroty - 128, v = k.obciazenie - 50, w = k.czas - zakresX_ / 2.0, Wh = zakresX_ / 2.0;
        p.drawLine(rz(-U, v, w), rz(U, v, w));
        p.drawLine(rz(uu, -Vh, w), rz(uu, Vh, w));
        p.drawLine(rz(uu, v, -Wh), rz(uu, v, Wh));
    } else if (widok == 4) {
        tabela();
        if (zazn(MapaModel::PrzMnoznik))
            pionowa();
    } else if (widok == 5) {
        if (zazn(MapaModel::PrzOdObrotow)) {
            if (zazn(MapaModel::PrzTabela))
                tabela();
        } else {
            // In the correction view without rpm-based correction, the line marks KorekcjaNaZywo
            // on a 0..256 scale across the plot.
            const int x = u.lewy + model_.KorekcjaNaZywo() * u.szerokosc / 256;
            p.drawLine(x, u.dol, x, u.dol - u.wysokosc);
        }
    }
    // Normal composition is restored so that later drawing is not inverted.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TWykres3D::rysujKursorSiatki(QPainter& p)
{
    const auto k = model_.OstatniKursor();
    // Drawn only over the separate table control, in the correction view with rpm-based correction
    // and a live sample.
    if (!siatka_ || k.obroty < 0 || model_.TrybKursora() == 0 || model_.AktualnyWidok() != MapaModel::Korekty
        || !zazn(MapaModel::PrzOdObrotow))
        return;
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    pioro(p, Qt::white);
    // The cell pitch comes from the headers' default section sizes.
    const int kolumna = siatka_->horizontalHeader()->defaultSectionSize();
    const int wiersz = siatka_->verticalHeader()->defaultSectionSize();
    const int n = std::clamp(k.obroty, 12, 254);
    // Uses the same rpm scale as the table cursor in rysujKursor, but in the control's own
    // coordinates, which start at 0.
    const int x = (Kolumny + 1) * kolumna * n / 256;
    p.drawLine(x, 0, x, siatka_->height());
    // The rows are load bins with the ORVO algorithm and petrol-time bins with the standard one.
    // They are counted up from the bottom of the lowest row: the control is taller than its rows
    // (frame, spare room), so its height would put the line rows below the live value.
    const int dol = siatka_->rowViewportPosition(Wiersze) + siatka_->rowHeight(Wiersze);
    const int y = nastawa(AdresNastawy::Algorytm) == 1
        ? Obetnij(dol - static_cast<Rzecz>(wiersz) * k.obciazenie * static_cast<Rzecz>(0.25))
        : Obetnij(dol - static_cast<Rzecz>(wiersz) * k.czas * static_cast<Rzecz>(0.125));
    p.drawLine(kolumna, y, (Kolumny + 1) * kolumna, y);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TWykres3D::rysujSlupki(QPainter& p, int tryb)
{
    const auto& u = uklad_;
    const auto& f = model_.Filtr();
    // The wide range has 25.6 decades and any other range has 20. Bars are one decade's pitch less
    // 4 px, and never under 1 px: a 512 px plot over 25.6 decades gives 20 - 4 = 16 px.
    const Rzecz D = model_.ZakresX() == KrzywaMnoznika::ZakresSzeroki ? static_cast<Rzecz>(25.6)
                                                                      : static_cast<Rzecz>(20.0);
    const int bw = std::max(1, Obetnij(u.szerokosc / D - 4));
    // The base line sits 100/250 of the height above the bottom. The bar scale spans 250 units
    // with zero at 100, the same scale that y uses below.
    const int y0 = u.dol - u.wysokosc * 100 / 250 + 1;
    czcionka(p, 8);
    // The adaptation line appears only with a nonzero Algorytm, capability bit 0x20 set and
    // Adaptacja on. Each value shows as its offset from 128, with "+" only above 128: 140 shows
    // "+12%" and 128 shows "0%".
    if (nastawa(AdresNastawy::Algorytm) != 0 && (nastawa(AdresNastawy::MozliwosciSterownika) & 0x20)
        && nastawa(AdresNastawy::Adaptacja) != 0) {
        const int a = nastawa(AdresNastawy::AdaptacjaObrotowBiegu) - 128,
                  b = nastawa(AdresNastawy::AdaptacjaSkladuMieszanki) - 128;
        const QString t = model_.Teksty()[11] + QStringLiteral("   ")
            + (nastawa(AdresNastawy::AdaptacjaObrotowBiegu) > 128 ? QStringLiteral("+") : QString())
            + QString::number(a) + QStringLiteral("%    ")
            + (nastawa(AdresNastawy::AdaptacjaSkladuMieszanki) > 128 ? QStringLiteral("+") : QString())
            + QString::number(b) + QStringLiteral("%");
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(Blekit);
        p.setPen(Qt::black);
        tekst(p, u.lewy + 5, u.dol - u.wysokosc + 2, t);
        p.setBackgroundMode(Qt::TransparentMode);
    }
    const auto& kb = model_.KolorBenzyny();
    const auto& kg = model_.KolorGazu();
    // A decade's difference e (0.1 ms) when both maps have samples there.
    const auto roznica = [&](int i) -> std::optional<int> {
        // Means 50 and 20 give e = 30. When either map has a single sample, e is scaled to 0.33,
        // giving Obetnij(9.9). With two samples it is scaled to 0.66.
        if (f.LiczbaA(i) <= 0 || f.LiczbaB(i) <= 0)
            return std::nullopt;
        int e = Obetnij(static_cast<Rzecz>(f.SumaA(i)) / f.LiczbaA(i) - static_cast<Rzecz>(f.SumaB(i)) / f.LiczbaB(i));
        if (f.LiczbaA(i) == 1 || f.LiczbaB(i) == 1)
            e = Obetnij(e * static_cast<Rzecz>(0.33));
        else if (f.LiczbaA(i) == 2 || f.LiczbaB(i) == 2)
            e = Obetnij(e * static_cast<Rzecz>(0.66));
        return e;
    };
    // e counts tenths, so the label is in ms. Positive values get a "+", and zero gives the fixed
    // text "0,0".
    const auto etykieta = [](int e) {
        if (e >= 1)
            return QStringLiteral("+") + Ogolny(static_cast<double>(e * static_cast<Rzecz>(0.1)));
        if (e <= -1)
            return Ogolny(static_cast<double>(e * static_cast<Rzecz>(0.1)));
        return QStringLiteral("0,0");
    };
    // The bars' value labels stand side by side, one per bar, at 8 points where they fit their
    // bars' pitch. Where they do not, every other decade's label moves one line further from the
    // base line, so that each has two pitches, unless the next decade's bar stands on the label's
    // side of the base line or the plot ends first. A label that still does not fit takes the
    // largest size at which it does, and is left out alone when not even the smallest readable
    // size fits. Neighbours never run together, over a bar or past the plot.
    const int dekad = Obetnij(D);
    // Differences are worked out only in mode 3. In any other mode every entry stays empty, so no
    // bar or label is drawn.
    std::vector<std::optional<int>> roznice(static_cast<std::size_t>(dekad));
    for (int i = 0; tryb == 3 && i < dekad; ++i)
        roznice[static_cast<std::size_t>(i)] = roznica(i);
    // Left edge of decade i: i * width / D plus the plot's left edge and 2 px.
    const auto pozycja = [&](int i) { return Obetnij(i * u.szerokosc / D + u.lewy + 2); };
    // Rich labels stand below the base line where lean bars hang, the others above it.
    const auto ponizej = [](int e) { return e >= 1; };
    // Room for decade i's label runs from its left edge to the next decade's, or to two decades on
    // when alternating and the next label will not stand on the same side. It is cut at the plot's
    // end and less 2 px of padding. It reads roznice[i], so it is called only for decades that
    // have a difference.
    const auto miejsce = [&](int i, bool naprzemian) {
        int koniec = pozycja(i + 1);
        if (naprzemian) {
            const auto nastepna = i + 1 < dekad ? roznice[static_cast<std::size_t>(i + 1)] : std::nullopt;
            if (!(nastepna && *nastepna != 0 && ponizej(*nastepna) != ponizej(*roznice[static_cast<std::size_t>(i)])))
                koniec = pozycja(i + 2);
        }
        return std::min(koniec, u.lewy + u.szerokosc + 2) - pozycja(i) - 2;
    };
    // Labels are written only in mode 3 and on plots wider than 400 px.
    const bool etykiety = u.szerokosc > 400 && tryb == 3;
    bool naprzemian = false;
    if (etykiety) {
        czcionka(p, 8);
        const QFontMetrics m = p.fontMetrics();
        // A single label that does not fit at 8 points turns alternation on for the whole row of
        // decades.
        for (int i = 0; i < dekad; ++i)
            if (const auto& e = roznice[static_cast<std::size_t>(i)];
                e && m.horizontalAdvance(etykieta(*e)) > miejsce(i, false))
                naprzemian = true;
    }
    // The height of one 8-point line, used as the extra offset for odd decades.
    const int linia = p.fontMetrics().height();
    const auto napisz = [&](int i, int y, bool odPodstawy, const QString& t) {
        if (!etykiety)
            return;
        // Tries sizes from 8 down to NajmniejszaCzcionkaSlupkow. If none fits, the loop ends one
        // below the minimum and the label is skipped. The font is then put back to 8.
        int rozmiar = 8;
        for (; rozmiar >= NajmniejszaCzcionkaSlupkow; --rozmiar) {
            czcionka(p, rozmiar);
            if (p.fontMetrics().horizontalAdvance(t) <= miejsce(i, naprzemian))
                break;
        }
        if (rozmiar >= NajmniejszaCzcionkaSlupkow) {
            // When alternating, odd decades move one line away from the base line: down for labels
            // below it, up for those above.
            const int dalej = naprzemian && i % 2 == 1 ? linia : 0;
            tekst(p, pozycja(i) + 2, odPodstawy ? y + dalej : y - dalej, t);
        }
        czcionka(p, 8);
    };
    for (int i = 0; i < dekad; ++i) {
        const int x = pozycja(i);
        if (const auto roz = tryb == 3 ? roznice[static_cast<std::size_t>(i)] : std::nullopt) {
            const int e = *roz;
            // The bar's far end is at (e + 100) / 250 of the height. On a 250 px plot, e = 50 puts
            // it at dol - 150, above the base at dol - 99, so positive bars rise. Above 14 the bar
            // takes the strong colour, from 2 to 14 the light one, and at 1 it is white.
            const int y = u.dol - (e + 100) * u.wysokosc / 250;
            pioro(p, Qt::black);
            if (e >= 1) {
                p.setBrush(e > 14 ? kolorW(kb[1]) : (e > 1 ? kolorW(kb[2]) : QColor(Qt::white)));
                p.drawRect(prostokat(x, y0 - 2, x + bw + 2, y - 2));
                napisz(i, y0 + 2, true, etykieta(e));
            } else if (e <= -1) {
                p.setBrush(e < -14 ? kolorW(kg[1]) : (e < -1 ? kolorW(kg[2]) : QColor(Qt::white)));
                p.drawRect(prostokat(x, y0 + 1, x + bw + 2, y + 3));
                // Labels for lean and zero bars sit 15 px above the base line.
                napisz(i, y0 - 15, false, etykieta(e));
            } else {
                p.setBrush(Qt::white);
                p.drawRect(prostokat(x, y0 + 1, x + bw + 2, y0 - 2));
                napisz(i, y0 - 15, false, etykieta(e));
            }
            p.setBrush(Blekit);
        }
        // Within the filter's decade range, two half-width bars at the bottom show each map's
        // sample count. Each sample adds 5/250 of the height, up to 5 samples.
        if (i >= f.NajnizszaDekada() && i <= f.NajwyzszaDekada()) {
            const int h = u.wysokosc * 5 / 250;
            pioro(p, kolorW(kb[0]));
            p.setBrush(kolorW(kb[2]));
            p.drawRect(prostokat(x, u.dol - 2, x + bw / 2, u.dol - std::min(f.LiczbaA(i), 5) * h - 2));
            pioro(p, kolorW(kg[0]));
            p.setBrush(kolorW(kg[2]));
            p.drawRect(prostokat(x + bw / 2 + 1, u.dol - 2, x + bw + 1, u.dol - std::min(f.LiczbaB(i), 5) * h - 2));
        }
    }
}

void TWykres3D::rysujPowierzchnie(QPainter& p, int ktora, bool trojwymiar)
{
    const int e = model_.Elewacja(), a = model_.Azymut();
    const double Wh = zakresX_ / 2.0;
    // Kinds 0 and 1 are single maps. Kind 2 is their difference A - B where both are present, and
    // 0 elsewhere.
    const auto kolory = ktora == 0 ? model_.KolorBenzyny() : (ktora == 1 ? model_.KolorGazu() : model_.KolorRoznicy());
    const auto wartosc = [&](int c, int r) {
        if (ktora < 2)
            return mapa(ktora, c, r);
        const int A = mapa(0, c, r), B = mapa(1, c, r);
        return (A != 0 && B != 0) ? A - B : 0;
    };
    const auto punkt = [&](int c, int r, double z) {
        // Columns map to -128..128 and rows to -50..50. The load coordinate also gets a skew of
        // 100 * c * r / (Kolumny * Wiersze²), which grows with both column and row and stays under
        // 100 / Wiersze.
        const double uu = static_cast<double>(256.0L * c / Kolumny - 128);
        const double v =
            static_cast<double>(100.0L * r / Wiersze + 100.0L * c * r / (Kolumny * Wiersze * Wiersze) - 50);
        return rz(uu, v, z - Wh);
    };
    if (trojwymiar) {
        // Filled quads are drawn only above elevation 20, from the highest column and row down to
        // 1, each quad joining a cell to its three lower neighbours.
        if (e > 20) {
            for (int c = Kolumny - 1; c >= 1; --c)
                for (int r = Wiersze - 1; r >= 1; --r) {
                    const int v[4] = {wartosc(c, r), wartosc(c - 1, r), wartosc(c - 1, r - 1), wartosc(c, r - 1)};
                    if (ktora < 2) {
                        // A single-map quad is skipped unless that map's box is checked (7 for the
                        // first map, 8 for the second) and all four corners have values. Its fill
                        // shade comes from Odcien with 256 - v[0].
                        if (!zazn(ktora == 0 ? 7 : 8) || !v[0] || !v[1] || !v[2] || !v[3])
                            continue;
                        pioro(p, kolorW(kolory[0]));
                        p.setBrush(kolorW(MapaModel::Odcien(kolory[0], 256 - v[0])));
                    } else {
                        pioro(p, kolorW(kolory[1]));
                        p.setBrush(kolorW(kolory[2]));
                    }
                    // The difference surface is lifted by Wh, so a zero difference sits at
                    // mid-range once punkt subtracts Wh.
                    const double dz = ktora < 2 ? 0 : Wh;
                    const QPoint q[4] = {punkt(c, r, v[0] + dz), punkt(c - 1, r, v[1] + dz),
                                         punkt(c - 1, r - 1, v[2] + dz), punkt(c, r - 1, v[3] + dz)};
                    p.drawPolygon(q, 4);
                }
        }
        // True when exactly one of boxes 7 and 8 is checked.
        const bool jedna = zazn(7) != zazn(8);
        for (int c = 0; c < Kolumny; ++c)
            for (int r = 0; r < Wiersze; ++r) {
                int v = wartosc(c, r);
                if (ktora == 2) {
                    const int A = mapa(0, c, r), B = mapa(1, c, r);
                    // A difference point's height is (zakresX_ / 2 + A - B) wrapped into 0..255:
                    // with zakresX_ 200 and A - B = -30 it is 70. A result of 0 is skipped like an
                    // empty cell.
                    v = (A != 0 && B != 0) ? ((zakresX_ / 2 + A - B) % 256 + 256) % 256 : 0;
                }
                if (v == 0)
                    continue;
                int s = 1;
                QColor kolor = kolorW(kolory[1]);
                // Above elevation 20 with a map checked, points of unchecked single maps are
                // skipped. Markers grow to half-size 2 for the difference, or when only one map is
                // shown.
                if (e > 20 && (zazn(7) || zazn(8))) {
                    if (ktora < 2 && !zazn(ktora == 0 ? 7 : 8))
                        continue;
                    kolor = kolorW(ktora == 2 ? kolory[1] : kolory[0]);
                    s = ktora == 2 ? 2 : (jedna ? 2 : 1);
                }
                pioro(p, kolor);
                p.setBrush(Qt::NoBrush);
                const QPoint q = punkt(c, r, ktora == 2 ? v : v);
                p.drawRect(prostokat(q.x() - s, q.y() - s, q.x() + s, q.y() + s));
            }
        // In 3D, the full-load line follows only for a single map at elevation 20 or less with
        // azimuth outside 39..49. In 2D it always follows for a single map.
        if (ktora == 2 || e > 20 || (a >= 39 && a <= 49))
            return;
    }
    if (ktora == 2)
        return;
    rysujPelneObciazenie(p, ktora, trojwymiar);
}

void TWykres3D::rysujPelneObciazenie(QPainter& p, int ktora, bool trojwymiar)
{
    const auto& u = uklad_;
    const int a = model_.Azymut();
    const double Wh = zakresX_ / 2.0;
    const auto kolory = ktora == 0 ? model_.KolorBenzyny() : model_.KolorGazu();
    std::vector<Trend::Punkt> punkty;
    // Rows 0..Wiersze-4 each give the mean of their nonzero values from column r / 6 to Kolumny /
    // 2, so the start moves right one column every six rows. Rows with no values are skipped, and
    // there are never more than 64 points.
    for (int r = 0; r <= Wiersze - 4 && punkty.size() < 64; ++r) {
        int suma = 0, n = 0;
        for (int c = r / 6; c <= Kolumny / 2; ++c)
            if (const int v = mapa(ktora, c, r)) {
                suma += v;
                ++n;
            }
        if (n == 0)
            continue;
        const int m = suma / n;
        // In 3D the point's column position is r * 4 / Wiersze + 1 columns. In 2D, x is the mean
        // value on the time scale and y is the row's height.
        if (trojwymiar) {
            const QPoint q = rz(static_cast<double>(256.0L * (r * 4.0L / Wiersze + 1) / Kolumny - 128),
                                static_cast<double>(100.0L * r / Wiersze - 50), m - Wh);
            punkty.push_back({q.x(), q.y()});
        } else {
            punkty.push_back(
                {u.lewy + m * u.szerokosc / zakresX_, Obetnij(u.dol - static_cast<Rzecz>(u.wysokosc) / Wiersze * r)});
        }
    }
    // Columns from the middle onward each add the largest of the top three rows. Columns where all
    // three are empty are skipped.
    for (int c = Kolumny / 2; c < Kolumny && punkty.size() < 64; ++c) {
        const int m = std::max({mapa(ktora, c, Wiersze - 1), mapa(ktora, c, Wiersze - 2), mapa(ktora, c, Wiersze - 3)});
        if (m == 0)
            continue;
        if (trojwymiar) {
            const QPoint q = rz(static_cast<double>(256.0L * c / Kolumny - 128),
                                static_cast<double>(100.0L * (Wiersze - 1) / Wiersze - 50), m - Wh);
            punkty.push_back({q.x(), q.y()});
        } else {
            punkty.push_back({u.lewy + m * u.szerokosc / zakresX_,
                              Obetnij(u.dol - static_cast<Rzecz>(u.wysokosc) / Wiersze * (Wiersze - 1))});
        }
    }
    Trend::Uklad uk;
    // Axes are swapped in 3D at azimuth 45 or less, and clipping applies only in 2D. With fewer
    // than two fitted points nothing is drawn.
    uk.zamiana = trojwymiar && a <= 45;
    uk.przytnij = !trojwymiar;
    uk.dolWykresu = u.dol;
    uk.wysokoscWykresu = u.wysokosc;
    const QPolygon& linia = liniaTrendu(ktora == 0 ? PelneObciazenieBenzyny : PelneObciazenieGazu, punkty, uk);
    if (linia.size() < 2)
        return;
    pioro(p, kolorW(kolory[0]), 3);
    kreski_.Rysuj(p, ktora == 0 ? PelneObciazenieBenzyny : PelneObciazenieGazu, linia);
}

void TWykres3D::rysujMoc(QPainter& p, int ktora)
{
    const auto& u = uklad_;
    if (zakresX_ == 0)
        return;
    std::vector<Trend::Punkt> punkty;
    for (int r = 0; r < Wiersze && punkty.size() < 64; ++r) {
        int suma = 0, n = 0;
        // Each row gives the mean of its nonzero values over five columns starting at r / 6. The
        // row height is squeezed by 0.625, so the rows reach only 62.5% of the plot.
        for (int c = r / 6; c <= r / 6 + 4; ++c)
            if (const int v = mapa(ktora, c, r)) {
                suma += v;
                ++n;
            }
        if (n)
            punkty.push_back(
                {u.lewy + (suma / n) * u.szerokosc / zakresX_,
                 Obetnij(u.dol - static_cast<Rzecz>(u.wysokosc) / Wiersze * static_cast<Rzecz>(0.625) * r)});
    }
    // Without any point from these rows, the top-row scan is never made and nothing is drawn.
    if (punkty.empty())
        return;
    // Along the top row, a column adds a point only when its value beats the largest so far and it
    // lies past the last column used. Because c must exceed k = 5, column 5 itself never counts.
    // The y is 0.8 * (k + 15) rows, k being the previous point's column: the first point stands 16
    // rows up.
    int m = 0, k = 5;
    for (int c = 5; c < Kolumny && punkty.size() < 64; ++c) {
        const int v = mapa(ktora, c, Wiersze - 1);
        if (v > m && c > k) {
            punkty.push_back(
                {u.lewy + v * u.szerokosc / zakresX_,
                 Obetnij(u.dol - static_cast<Rzecz>(u.wysokosc) / Wiersze * static_cast<Rzecz>(0.8) * (k + 15))});
            m = v;
            k = c;
        }
    }
    Trend::Uklad uk;
    uk.przytnij = true;
    uk.dolWykresu = u.dol;
    uk.wysokoscWykresu = u.wysokosc;
    const QPolygon& linia = liniaTrendu(ktora == 0 ? MocBenzyny : MocGazu, punkty, uk);
    if (linia.size() < 2)
        return;
    pioro(p, kolorW(ktora == 0 ? model_.KolorBenzyny()[0] : model_.KolorGazu()[0]), 3);
    kreski_.Rysuj(p, ktora == 0 ? MocBenzyny : MocGazu, linia);
}

void TWykres3D::rysujMnoznik(QPainter& p, int tryb)
{
    const auto& u = uklad_;
    auto& mn = model_.Mnoznik();
    // With Algorytm 0, the range is fitted to the multiplier, and a selected point with y == 0
    // moves the selection to point 0. Algorytm 1 forces point 15 and draws only the mixture
    // indicator.
    const int s63 = nastawa(AdresNastawy::Algorytm);
    if (s63 == 0)
        model_.DopasujZakresMnoznika();
    if (mn.Wybrany() >= 0 && mn.PunktKrzywej(mn.Wybrany()).y == 0)
        mn.UstawWybrany(0);
    if (s63 == 1)
        mn.UstawWybrany(15);
    const int a = model_.Azymut();
    const double Wh = zakresX_ / 2.0;
    // Mode 0 is 2D: x runs over zakresX_ across the width, and y over 0..250 up the height (0.004
    // = 1/250). Other modes project through rz, with the axes assigned differently above azimuth
    // 45.
    const auto rzutuj = [&](int x, int y) -> QPoint {
        if (tryb == 0)
            return {Obetnij(static_cast<Rzecz>(x) * u.szerokosc / zakresX_ + u.lewy + 1),
                    Obetnij(u.dol - y * u.wysokosc * static_cast<Rzecz>(0.004) + 1)};
        if (a > 45)
            return rz(-U, static_cast<double>(y * 0.4L - 50), x - Wh);
        return rz(-U, static_cast<double>(50 - x * 100.0L / zakresX_), static_cast<double>(zakresX_ / 255.0L * y - Wh));
    };
    punktyMnoznika_.clear();
    wybranyEkranowo_ = -1;
    // Screen points skip curve points beyond the range or with y == 0. wybranyEkranowo_ indexes
    // this list, and stays -1 when the selected point is skipped.
    for (int i = 0; i < KrzywaMnoznika::LiczbaPunktow; ++i) {
        const auto pt = mn.PunktKrzywej(i);
        if (pt.x > zakresX_ || pt.y == 0)
            continue;
        if (i == mn.Wybrany())
            wybranyEkranowo_ = static_cast<int>(punktyMnoznika_.size());
        punktyMnoznika_.push_back(rzutuj(pt.x, pt.y));
    }
    // A silver polyline of Mnoznik2D for each x in 0..zakresX_-1 is drawn under the curve.
    if (s63 == 0) {
        pioro(p, Srebrny);
        QPolygon linia;
        for (int i = 0; i < zakresX_; ++i)
            linia << rzutuj(i, model_.Obraz().Mnoznik2D(i));
        p.drawPolyline(linia);
    }
    if (s63 == 1) {
        rysujWskaznikMieszanki(p);
        return;
    }
    const bool fokus = maFokus();
    if (punktyMnoznika_.empty())
        return;
    // The whole curve turns orange when no point is selected and the chart has focus.
    pioro(p, (mn.Wybrany() < 0 && fokus) ? Pomarancz : Fiolet, 3);
    kreski_.Rysuj(p, KreskaMnoznika, punktyMnoznika_.data(), static_cast<int>(punktyMnoznika_.size()));
    pioro(p, Qt::black);
    for (std::size_t j = 0; j < punktyMnoznika_.size(); ++j) {
        p.setBrush((static_cast<int>(j) == wybranyEkranowo_ && fokus) ? Pomarancz : Fiolet);
        const QPoint q = punktyMnoznika_[j];
        p.drawRect(prostokat(q.x() - 3, q.y() - 3, q.x() + 3, q.y() + 3));
    }
    if (wybranyEkranowo_ >= 0 && fokus) {
        const auto pt = mn.PunktKrzywej(mn.Wybrany());
        const QPoint q = punktyMnoznika_[static_cast<std::size_t>(wybranyEkranowo_)];
        // The tip shows x in tenths and y in hundredths. An x text three characters long gets two
        // leading spaces.
        QString t1 = Format01(pt.x * 0.1);
        if (t1.size() == 3)
            t1.prepend(QStringLiteral("  "));
        czcionka(p, 8);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(TloPodpowiedzi);
        p.setPen(Qt::black);
        tekst(p, q.x() + 3, q.y() + 3, t1);
        tekst(p, q.x() + 3, q.y() + 15, Format001(pt.y * 0.01));
        p.setBackgroundMode(Qt::TransparentMode);
    }
}

void TWykres3D::rysujWskaznikMieszanki(QPainter& p)
{
    // Nothing is drawn without a scale.
    if (!skalaObecna_)
        return;
    const auto& u = uklad_;
    const int v = WartoscWskaznika(nastawa(AdresNastawy::MnoznikPlaski));
    const int sx = u.skalaX;
    // The value maps onto the scale over 200 units (0.005 = 1/200), so 100 stands halfway up. The
    // y is kept in wskaznikY_.
    wskaznikY_ = Obetnij(skalaDol_ - v * skalaWys_ * static_cast<Rzecz>(0.005));
    const int y = wskaznikY_;
    const QColor twarz = palette().color(QPalette::Button);
    pioro(p, Qt::black);
    // On scales taller than 200 px, the knob is white and its value is written above the scale's
    // bottom. Shorter scales give it the button face and no text.
    p.setBrush(u.skalaWysOdn <= 200 ? twarz : QColor(Qt::white));
    p.drawRoundedRect(prostokat(sx - 14, y - 7, sx + 14, y + 7), 2.5, 2.5);
    if (u.skalaWysOdn > 200) {
        czcionka(p, 8, true);
        const QString t = QStringLiteral(" ") + Format001(v * 0.01) + QStringLiteral(" ");
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(twarz);
        tekst(p, sx - p.fontMetrics().horizontalAdvance(t) / 2, u.skalaDolOdn - 20, t);
        p.setBackgroundMode(Qt::TransparentMode);
        czcionka(p, 8);
    }
    pioro(p, twarz.lighter(104), 2);
    p.drawLine(sx - 8, y - 5, sx + 8, y - 5);
    pioro(p, twarz.darker(104), 2);
    p.drawLine(sx - 8, y + 5, sx + 8, y + 5);
    pioro(p, Qt::black);
    p.setBrush(maFokus() ? Pomarancz : Fiolet);
    p.drawRect(prostokat(sx - 8, y - 3, sx + 8, y + 3));
}

void TWykres3D::rysujTabeleMap(QPainter& p)
{
    const auto& u = uklad_;
    // In detail mode the grid has a line at every column and row. Otherwise it has one every 4
    // columns and 5 rows, matching the 4×5 blocks averaged below.
    const int s = szczegoly_ ? 1 : 4, s2 = szczegoly_ ? 1 : 5;
    pioro(p, Srebrny);
    for (int c = s; c < Kolumny; c += s) {
        const int x = (c + 1) * u.szerokoscKolumny + u.siatkaLewy;
        p.drawLine(x, u.siatkaDol, x, u.siatkaDol - u.wysokoscWiersza * Wiersze);
    }
    for (int r = s2; r < Wiersze; r += s2) {
        const int y = u.siatkaDol - u.wysokoscWiersza * r;
        p.drawLine(u.siatkaLewy + u.szerokoscKolumny, y, u.siatkaLewy + (Kolumny + 1) * u.szerokoscKolumny, y);
    }
    for (int c = 0; c < Kolumny; ++c)
        for (int r = 0; r < Wiersze; ++r)
            rysujKomorke(p, c, r, QString(), 100);
    const QColor kb = kolorW(model_.KolorBenzyny()[0]), kg = kolorW(model_.KolorGazu()[0]);
    const bool b7 = zazn(7), b8 = zazn(8);
    // With detail on and rows of at least 31 px, the raw values go in small gray print: the first
    // map's at the top whenever nonzero, and the second map's at the bottom only when box 8 is
    // checked.
    if (szczegoly_ && u.wysokoscWiersza >= 31) {
        czcionka(p, 8);
        p.setPen(Szary);
        for (int c = 0; c < Kolumny; ++c)
            for (int r = 0; r < Wiersze; ++r) {
                const int x = (c + 2) * u.szerokoscKolumny + u.siatkaLewy - 24;
                if (const int A = mapa(0, c, r))
                    tekst(p, x, u.siatkaDol - (r + 1) * u.wysokoscWiersza + 1,
                          Ogolny(static_cast<double>(A * static_cast<Rzecz>(0.1))));
                if (const int B = mapa(1, c, r); B && b8)
                    tekst(p, x, u.siatkaDol - r * u.wysokoscWiersza - 14,
                          Ogolny(static_cast<double>(B * static_cast<Rzecz>(0.1))));
            }
    }
    p.setBrush(Qt::NoBrush);
    // Tall cells size the font from the column width, the same threshold rysujKomorke uses.
    const bool wysokie = u.wysokoscWiersza * 3 >= u.szerokoscKolumny;
    if (szczegoly_) {
        czcionka(p,
                 wysokie ? Obetnij(u.szerokoscKolumny * static_cast<Rzecz>(0.12) + 4)
                         : Obetnij(u.wysokoscWiersza * static_cast<Rzecz>(0.29) + 4),
                 true);
        const int h = p.fontMetrics().height();
        for (int c = 0; c < Kolumny; ++c)
            for (int r = 0; r < Wiersze; ++r) {
                const int A = mapa(0, c, r), B = mapa(1, c, r);
                QString t;
                QColor kolor;
                // With both boxes checked and both values present, the difference is shown: the
                // first map's colour at 11 or more (1.1), the second's at -11 or less, gray
                // between. With both checked but one value missing, nothing is written.
                if (b7 && b8 && A && B) {
                    const int d = A - B;
                    kolor = d >= 11 ? kb : (d >= -10 ? Szary : kg);
                    t = Format01(d * 0.1);
                } else if (b7 && A) {
                    kolor = kb;
                    t = Format01(A * 0.1);
                } else if (b8 && !b7 && B) {
                    kolor = kg;
                    t = Format01(B * 0.1);
                }
                if (t.isEmpty())
                    continue;
                p.setPen(kolor);
                tekst(p, u.szerokoscKolumny / 10 + u.siatkaLewy + (c + 1) * u.szerokoscKolumny + 1,
                      (u.wysokoscWiersza - h) / 2 + u.siatkaDol - (r + 1) * u.wysokoscWiersza, t);
            }
        czcionka(p, 8);
        return;
    }
    if (!b7 && !b8)
        return;
    // Without detail, each 4×5 block shows the mean of its counted values, needs at least two of
    // them, and centres its text at 2 columns and 2.5 rows in. The mean uses integer division.
    czcionka(p, wysokie ? Obetnij(u.szerokoscKolumny * static_cast<Rzecz>(0.6) + 4) : u.wysokoscWiersza + 4);
    const int h = p.fontMetrics().height();
    for (int c0 = 0; c0 < Kolumny; c0 += 4)
        for (int r0 = 0; r0 < Wiersze; r0 += 5) {
            int suma = 0, n = 0;
            for (int c = c0; c < std::min(c0 + 4, Kolumny); ++c)
                for (int r = r0; r < std::min(r0 + 5, Wiersze); ++r) {
                    const int A = mapa(0, c, r), B = mapa(1, c, r);
                    if (b7 && b8) {
                        if (A && B) {
                            suma += A - B;
                            ++n;
                        }
                    } else if (b7 ? A != 0 : B != 0) {
                        suma += b7 ? A : B;
                        ++n;
                    }
                }
            if (n < 2)
                continue;
            const int sr = suma / n;
            p.setPen(b7 && b8 ? (sr >= 11 ? kb : (sr >= -10 ? Szary : kg)) : (b7 ? kb : kg));
            tekst(p, u.siatkaLewy + (c0 + 2) * u.szerokoscKolumny,
                  Obetnij(u.siatkaDol - (r0 + 2.5L) * u.wysokoscWiersza - h / 2), Format01(sr * 0.1));
        }
    czcionka(p, 8);
}

void TWykres3D::rysujKorekty(QPainter& p)
{
    const auto& u = uklad_;
    // Box 16 gives base 144, 17 gives 160 and 18 gives 128 (pressure). With none checked, the
    // points are cleared and nothing is drawn.
    const int baza = zazn(16) ? 144 : (zazn(17) ? 160 : (zazn(18) ? 128 : 0));
    punktyKorekty_.clear();
    if (baza == 0)
        return;
    auto& k = model_.Korekcje();
    k.UstawBaze(baza);
    const bool cisnienie = baza == 128;
    // y values 64..192 span the plot height (0.0078125 = 1/128), with 64 at the bottom.
    const auto sy = [&](int y) {
        return Obetnij(u.dol - u.wysokosc * static_cast<Rzecz>(y - 64) * static_cast<Rzecz>(0.0078125) + 1);
    };
    int wybranyEkranowo = -1;
    for (int i = 0; i < KrzyweKorekcji::LiczbaPunktow; ++i) {
        const auto pt = k.PunktKrzywej(i);
        if (pt.y == 0)
            continue;
        if (i == k.Wybrany())
            wybranyEkranowo = static_cast<int>(punktyKorekty_.size());
        // Pressure spreads x 0..256 over the width. Other curves span x from 98 over 130 units,
        // shown as x - 128 °C, so from -30 °C to 100 °C.
        const int sx = cisnienie ? pt.x * u.szerokosc / 256 + u.lewy + 1 : (pt.x - 98) * u.szerokosc / 130 + u.lewy + 1;
        punktyKorekty_.emplace_back(sx, sy(pt.y));
    }
    // With fewer than two visible points, the curve is reset with Zeruj for this base and the
    // selected curve code, and nothing is drawn.
    if (punktyKorekty_.size() < 2) {
        k.Zeruj(baza, model_.KodZaznaczonejKrzywej());
        punktyKorekty_.clear();
        return;
    }
    pioro(p, Srebrny);
    QPolygon linia;
    auto& obraz = model_.Obraz();
    // The silver reference comes from Korekcja over the same x span as the curve.
    if (cisnienie)
        for (int i = 0; i <= 255; ++i)
            linia << QPoint(i * u.szerokosc / 256 + u.lewy + 1, sy(obraz.Korekcja(i)));
    else
        for (int i = 0; i <= 130; ++i)
            linia << QPoint(i * u.szerokosc / 130 + u.lewy + 1, sy(obraz.Korekcja(98 + i)));
    p.drawPolyline(linia);
    const bool fokus = maFokus();
    pioro(p, (k.Wybrany() < 0 && fokus) ? Pomarancz : Fiolet, 3);
    kreski_.Rysuj(p, KreskaKorekty, punktyKorekty_.data(), static_cast<int>(punktyKorekty_.size()));
    pioro(p, Qt::black);
    for (std::size_t j = 0; j < punktyKorekty_.size(); ++j) {
        p.setBrush((static_cast<int>(j) == wybranyEkranowo && fokus) ? Pomarancz : Fiolet);
        const QPoint q = punktyKorekty_[j];
        p.drawRect(prostokat(q.x() - 3, q.y() - 3, q.x() + 3, q.y() + 3));
    }
    if (wybranyEkranowo >= 0 && fokus) {
        const auto pt = k.PunktKrzywej(k.Wybrany());
        const QPoint q = punktyKorekty_[static_cast<std::size_t>(wybranyEkranowo)];
        const QString t1 = cisnienie ? Format001(pt.x * 0.01) + QStringLiteral("Bar")
                                     : QString::number(pt.x - 128) + QStringLiteral("°C");
        // The percentage is y * 0.78125 - 100: y 128 gives 0% and y 192 gives 50%. The "+" sign is
        // added from 129 up.
        const int proc = Obetnij(pt.y * static_cast<Rzecz>(0.78125) - 100);
        const QString t2 =
            (pt.y >= 129 ? QStringLiteral("+") : QString()) + QString::number(proc) + QStringLiteral("%");
        czcionka(p, 8);
        p.setBackgroundMode(Qt::OpaqueMode);
        p.setBackground(TloPodpowiedzi);
        p.setPen(Qt::black);
        tekst(p, q.x() + 3, q.y() + 3, t1);
        tekst(p, q.x() + 3, q.y() + 15, t2);
        p.setBackgroundMode(Qt::TransparentMode);
    }
}

void TWykres3D::rysujHistorie(QPainter& p)
{
    if (model_.TrybKursora() == 0)
        return;
    const int W = roboczy_.width(), H = roboczy_.height();
    const int pasek = uklad_.pasekHistorii;
    int n = MapaModel::DlugoscHistorii, pomin = 0;
    // Each of the 600 samples gets strip width / 600 px. Below 1 px each, only the newest width's
    // worth is drawn: 400 px skips the 200 oldest.
    Rzecz skalaX = static_cast<Rzecz>(SzerokoscPaska(W)) / 600;
    // The vertical scale uses historiaMaks_ from the previous frame. It is reset to 52 below and
    // raised to 256 by any sample above 55, so a change shows from the next frame.
    const Rzecz skalaY = static_cast<Rzecz>(pasek - 14) / historiaMaks_;
    if (skalaX < 1) {
        skalaX = 1;
        n = std::max(SzerokoscPaska(W), 0);
        pomin = 600 - n;
    }
    historiaMaks_ = 52;
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    pioro(p, Szary);
    p.setBrush(Blekit);
    p.drawRect(prostokat(LewyPaska, H - pasek + 8, W - PrawyMarginesPaska, H - 4));
    // Cursor mode 2 draws two series, and every other mode draws one.
    const int pierscienie = model_.TrybKursora() == 2 ? 2 : 1;
    const QColor kolory[2] = {Fiolet, QColor(255, 0, 255)};
    for (int pr = 0; pr < pierscienie; ++pr) {
        QPolygon linia;
        for (int i = 0; i < n; ++i) {
            // The index starts at PozycjaHistorii plus the skipped count and wraps at 600.
            const int k = (i + model_.PozycjaHistorii() + pomin) % 600;
            const int v = model_.Historia(pr, k);
            if (v > 55)
                historiaMaks_ = 256;
            linia << QPoint(Obetnij(i * skalaX + LewyPaska), Obetnij(H - 6 - skalaY * v));
        }
        pioro(p, kolory[pr]);
        p.drawPolyline(linia);
    }
}

const QPolygon& TWykres3D::liniaTrendu(int miejsce, const std::vector<Trend::Punkt>& punkty, const Trend::Uklad& uklad)
{
    // The fit is worked out again only when its points or layout changed: a live frame keeps both.
    auto& t = trendy_[static_cast<std::size_t>(miejsce)];
    // A recompute also clears and refills the polygon, so a reference returned earlier for this
    // slot sees the new line.
    if (!t.policzona || t.punkty != punkty || !(t.uklad == uklad)) {
        t.punkty = punkty;
        t.uklad = uklad;
        t.policzona = true;
        t.linia.clear();
        for (const auto& q : Trend::Linia(punkty, 3, uklad))
            t.linia << QPoint(q.x, q.y);
    }
    return t.linia;
}
