// The map chart's static picture: the layout of the view, the button panel with its headers
// and the advice box.

#include "TWykres3D.h"

#include "AdresyNastaw.h"

#include "TWykres3DRysowanie.h"

#include <QPainter>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

using namespace GeometriaWykresu;
using namespace RysowanieWykresu;

namespace {

// The advice box's width inside the button panel.
constexpr int SzerokoscPorad = 100;

}  // namespace

void TWykres3D::RysujStatyczne()
{
    // Sizes are kept at 1 or more so the images are never empty.
    const int W = std::max(width(), 1), H = std::max(height(), 1);
    statyczny_ = QImage(W, H, QImage::Format_RGB32);
    statyczny_.fill(Qt::white);
    // roboczy_ is reallocated only on a size change, while statyczny_ is rebuilt on every call.
    if (roboczy_.size() != statyczny_.size())
        roboczy_ = QImage(W, H, QImage::Format_RGB32);
    QPainter p(&statyczny_);
    czcionka(p, 8);
    model_.UstawWskazniki();
    const int widok = model_.AktualnyWidok();

    // Layout and panel inputs are gathered once, so both placements read the same view and button
    // state.
    WejscieUkladu we;
    we.W = W;
    we.H = H;
    we.widok = widok;
    we.trybKursora = model_.TrybKursora();
    we.sonda = zazn(MapaModel::PrzSonda);
    we.odObrotow = zazn(MapaModel::PrzOdObrotow);
    we.tabela = zazn(MapaModel::PrzTabela);
    we.mnoznik = zazn(MapaModel::PrzMnoznik);
    we.algorytm = nastawa(AdresNastawy::Algorytm);
    we.licznikTabeli = model_.LicznikTabeli();

    WejsciePanelu wp;
    wp.H = H;
    wp.widok = widok;
    wp.algorytm = nastawa(AdresNastawy::Algorytm);
    wp.nastawa118 = nastawa(AdresNastawy::PrzelacznikiOkien);
    wp.nastawa119 = nastawa(AdresNastawy::MozliwosciSterownika);
    wp.goraWykresu = y();
    wp.pasekHistorii = WysokoscPaska(H, widok, we.trybKursora, we.sonda);
    const Panel panel = RozmiescPanel(model_.Przyciski(), wp);
    rysujPanel(p);
    for (const auto& e : panel.elementy) {
        if (!e.naglowek)
            continue;
        const QString t =
            model_.Teksty()[static_cast<std::size_t>(model_.Przyciski()[static_cast<std::size_t>(e.indeks)].tekst)];
        p.setPen(Granat);
        // Group headers are centred over a 110 px column in navy.
        tekst(p, e.x + (110 - p.fontMetrics().horizontalAdvance(t)) / 2, e.gora, t);
    }

    zakresX_ = model_.ZakresX();
    szerokiNarysowany_ = model_.Szeroki();
    // uklad_ and rzut_ must be set before any axis or frame drawing below, since those read them.
    uklad_ = Rozmiesc(we);
    if (widok == MapaModel::Wykres3D)
        rzut_.Ustaw(W, H, uklad_.pasekHistorii, model_.Elewacja(), model_.Azymut(), zakresX_);
    rysujPorady(p, panel);

    // These are cleared so a view without the mixture scale leaves them at -1 and false.
    skalaDol_ = skalaWys_ = -1;
    skalaObecna_ = false;
    const bool odObrotow = zazn(MapaModel::PrzOdObrotow);
    if (widok == 0 || widok == 1 || widok == 3 || (widok == 4 && zazn(MapaModel::PrzMnoznik)))
        rysujOsiePlaskie(p);
    if (widok == 4 || (widok == 5 && odObrotow && zazn(MapaModel::PrzTabela)))
        rysujNaglowkiTabeli(p);
    bool krzyweWidoczne = false;
    // Any selected button from 14 to 20 counts as a visible correction curve.
    for (int i = 14; i <= 20; ++i)
        krzyweWidoczne = krzyweWidoczne || zazn(i);
    // View 2 gets the 3D frame. View 5 shows the grid when driven by rpm, otherwise the correction
    // axes if any curve is on.
    if (widok == 2)
        rysujRamke3D(p);
    else if (widok == 5 && odObrotow)
        ustawSiatke();
    else if (widok == 5 && krzyweWidoczne)
        rysujOsieKorekty(p);
    if (widok == 5 && !odObrotow && siatka_)
        siatka_->hide();
}

void TWykres3D::rysujPanel(QPainter& p)
{
    const QColor twarz = palette().color(QPalette::Button);
    // Channels are shifted by the given amount and clamped to 0–255, giving the light top and dark
    // bottom edge lines.
    const auto odcien = [&](int o) {
        return QColor(std::clamp(twarz.red() + o, 0, 255), std::clamp(twarz.green() + o, 0, 255),
                      std::clamp(twarz.blue() + o, 0, 255));
    };
    for (int i = 0; i < MapaModel::LiczbaPrzyciskow; ++i) {
        const auto& b = model_.Przyciski()[static_cast<std::size_t>(i)];
        // Laid out in this view: shown, or greyed while unavailable.
        if (b.grupa == 0 || b.left < 0)
            continue;
        const int lx = b.left, ty = b.top, rx = b.right, by = b.bottom;
        pioro(p, Granat);
        p.setBrush(twarz);
        p.drawRoundedRect(prostokat(lx, ty, rx, by), 2.5, 2.5);
        pioro(p, odcien(10), 3);
        p.drawLine(lx + 5, ty + 2, rx - 5, ty + 2);
        pioro(p, odcien(-10), 3);
        p.drawLine(lx + 5, by - 3, rx - 5, by - 3);
        const QString t = model_.Teksty()[static_cast<std::size_t>(b.tekst)];
        // Text is grey unless the button's stan is 1.
        QColor kolorTekstu = b.stan == 1 ? palette().color(QPalette::WindowText) : Szary;
        p.setBrush(Qt::NoBrush);
        switch (b.grupa) {
        case 1: {
            // In group 1 the text is bold and centred over 110 px. PrzUstaw is also greyed while
            // unselected, and PrzAdaptacja gets a lime or grey lamp.
            if (i == MapaModel::PrzUstaw && !b.zaznaczony)
                kolorTekstu = Szary;
            czcionka(p, 8, true);
            p.setPen(kolorTekstu);
            tekst(p, lx + (110 - p.fontMetrics().horizontalAdvance(t)) / 2, ty + 3, t);
            czcionka(p, 8);
            if (i == MapaModel::PrzAdaptacja) {
                pioro(p, Granat);
                p.setBrush(b.zaznaczony ? Limonka : Szary);
                p.drawEllipse(prostokat(lx + 5, ty + 5, lx + 15, ty + 15));
            }
            break;
        }
        case 2:
            p.setPen(kolorTekstu);
            tekst(p, lx + 10, ty + 3, t);
            break;
        // Group 5 draws a bold "X" in the button's colour left of its text.
        case 5:
            p.setPen(kolorTekstu);
            tekst(p, lx + 20, ty + 3, t);
            czcionka(p, 8, true);
            p.setPen(kolorW(b.kolor));
            tekst(p, lx + 7, ty + 3, QStringLiteral("X"));
            czcionka(p, 8);
            break;
        default: {
            p.setPen(kolorTekstu);
            tekst(p, lx + 20, ty + 3, t);
            // Other groups show a lamp only when stan is 1: grey when unselected, otherwise the
            // button's colour in group 4 and lime elsewhere.
            if (b.stan == 1) {
                pioro(p, Granat);
                p.setBrush(!b.zaznaczony ? Szary : (b.grupa == 4 ? kolorW(b.kolor) : Limonka));
                p.drawEllipse(prostokat(lx + 5, ty + 5, lx + 15, ty + 15));
            }
            break;
        }
        }
    }
}

void TWykres3D::rysujPorady(QPainter& p, const Panel& panel)
{
    if (!porady_)
        return;
    const int flagi = model_.Filtr().Porady();
    // When hidden, 0 is reported as drawn, so the filter knows nothing is showing.
    if (model_.AktualnyWidok() == MapaModel::Korekty || flagi == 0) {
        porady_->hide();
        model_.Filtr().UstawPoradyNarysowane(0);
        return;
    }
    porady_->clear();
    model_.Filtr().UstawPoradyNarysowane(flagi);
    const auto& t = model_.Teksty();
    QColor tlo, ramka;
    const auto dodaj = [&](const QString& s, const QColor& c) {
        porady_->setTextColor(c);
        porady_->append(s);
        porady_->append(QString());
    };
    // Flags are handled in priority order. Any of bits 4–7 gives a red box listing texts 37–40.
    // Bit 3 alone gives a yellow box with the reducer temperature. Bits 0–2 give a green box.
    if (flagi & 0xF0) {
        tlo = QColor(255, 208, 208);
        ramka = QColor(255, 0, 0);
        for (int b = 4; b <= 7; ++b)
            if (flagi & (1 << b))
                dodaj(t[static_cast<std::size_t>(33 + b)], Qt::blue);
    } else if (flagi & 0x8) {
        tlo = QColor(255, 255, 183);
        ramka = QColor(255, 128, 64);
        dodaj(t[41] + QStringLiteral(" 50°C."), Qt::blue);
        // This line is appended without the blank line that dodaj adds, and keeps the blue text
        // colour.
        porady_->append(t[42] + QStringLiteral(" ") + QString::number(model_.TemperaturaReduktora())
                        + QStringLiteral("°C."));
    } else {
        tlo = QColor(224, 255, 224);
        ramka = QColor(0, 128, 0);
        if (flagi & 1)
            dodaj(t[43], QColor(255, 0, 0));
        if (flagi & 2)
            dodaj(t[44], QColor(0, 0, 255));
        if (flagi & 4)
            dodaj(t[45], QColor(0, 0, 255));
    }
    // The box takes the height of its wrapped text, not of its paragraphs, up to the room left.
    porady_->document()->setTextWidth(SzerokoscPorad);
    const int wysokoscTekstu = static_cast<int>(std::ceil(porady_->document()->size().height()));
    int gora = panel.goraPorad, dol = panel.dolPorad;
    // Example: room from 300 to 500 and 120 px of text end the box at 420. With no room left, it
    // is hidden.
    if (wysokoscTekstu < dol - gora)
        dol = gora + wysokoscTekstu;
    if (gora >= dol) {
        porady_->hide();
        return;
    }
    pioro(p, ramka);
    p.setBrush(tlo);
    // The frame is drawn in the chart's own coordinates, while the text box is placed in the
    // parent's coordinates, hence -y() here and x() + 9 below.
    p.drawRoundedRect(prostokat(4, gora - y() - 5, 114, dol - y() + 5), 5, 5);
    porady_->setGeometry(x() + 9, gora, SzerokoscPorad, dol - gora);
    QPalette pal = porady_->palette();
    // The Base colour is set to the frame's fill so the text box blends into it.
    pal.setColor(QPalette::Base, tlo);
    porady_->setPalette(pal);
    porady_->show();
}
