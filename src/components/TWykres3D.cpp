/*
 * Keeps the map chart's timers running, turns the model's results into redraws, and builds the
 * work picture. The 30 ms rotation timer redraws while the model keeps turning the 3D view. The
 * 1.6 s slow timer creates the hints box once, takes focus back from it, redraws after the model
 * marks itself dirty, and writes the simulator state. Rysuj copies the static picture into
 * roboczy_ and paints the active view's layers over it, and paintEvent shows that picture with the
 * cursor on top. A change of view, size or maps rebuilds the static picture before composing.
 */
#include "TWykres3D.h"
#include "AdresyNastaw.h"

#include "TWykres3DRysowanie.h"
#include "UstawieniaSymulatora.h"

#include <QPainter>
#include <QTextEdit>
#include <algorithm>
#include <cstring>

using namespace GeometriaWykresu;
using namespace RysowanieWykresu;

namespace {

// The flat multiplier the simulator is told.

}  // namespace

TWykres3D::TWykres3D(QWidget* parent) : QWidget(parent)
{
    // Strong focus lets a click or Tab give the chart focus, and KeyDown acts only while the chart
    // has it.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    obrot_.setInterval(30);
    wolny_.setInterval(1600);
    connect(&obrot_, &QTimer::timeout, this, [this] { TykObrotu(); });
    connect(&wolny_, &QTimer::timeout, this, [this] { TykWolny(); });
    // Only the slow timer starts here; the rotation timer starts on a view change or a click while
    // the model has rotation on.
    wolny_.start();
    model_.UstawTrybKursora(2);
    model_.UstawBrudny(false);
    // A simulator listening on its own key hears from the chart only when the key was there at start.
    symulator_ = UstawieniaSymulatora::Istnieje();
}

TWykres3D::~TWykres3D()
{
    // Setting zajety_ first makes any Rysuj reached during destruction return at once.
    zajety_ = true;
    obrot_.stop();
    wolny_.stop();
}

void TWykres3D::UstawZegar(Zegar& zegar)
{
    zegar.Przejmij(obrot_);
    zegar.Przejmij(wolny_);
}

void TWykres3D::UstawDomyslnyMnoznik()
{
    model_.UstawDomyslnyMnoznik();
    RysujStatyczne();
    Rysuj();
}

void TWykres3D::UstawOdbiorce(OnZdarzenieWykresu odbiorca, void* daneUzytkownika)
{
    model_.UstawOdbiorce(std::move(odbiorca), daneUzytkownika, this);
}

int TWykres3D::nastawa(int s) const
{
    // The const_cast lets this const method call Obraz() on the model.
    return const_cast<MapaModel&>(model_).Obraz().Nastawa(s);
}

bool TWykres3D::maFokus() const
{
    return hasFocus();
}

int TWykres3D::mapa(int ktora, int c, int r) const
{
    // Any value of ktora other than 0 reads the filter's B copy.
    return ktora == 0 ? model_.Filtr().KopiaA(c, r) : model_.Filtr().KopiaB(c, r);
}

void TWykres3D::UstawWidok(int widok)
{
    model_.UstawWidok(widok);
    // TykObrotu stops this timer again once KrokObrotu reports no further step.
    if (model_.ObrotWlaczony())
        obrot_.start();
    // The correction grid belongs to the correction view only.
    if (widok != MapaModel::Korekty && siatka_)
        siatka_->hide();
    RysujStatyczne();
    Rysuj();
}

int TWykres3D::przygotujMapy()
{
    // The wide flag is taken before preparing so that a flip caused by preparing can be seen.
    const bool szeroki = model_.Szeroki();
    const auto wynik = model_.PrzygotujMapy();
    // For example, maps that turn from wide to narrow rebuild the static picture even when
    // preparing asked for no refresh; the correction view never rebuilds here.
    if (model_.AktualnyWidok() != MapaModel::Korekty && (wynik.odswiez || szeroki != model_.Szeroki()))
        RysujStatyczne();
    return wynik.podpowiedz;
}

void TWykres3D::UstawMapyOdczytane(bool odczytane)
{
    // Only a change from not read to read prepares the maps, so repeated true calls do nothing
    // more.
    const bool nowe = odczytane && !model_.MapyOdczytane();
    model_.UstawMapyOdczytane(odczytane);
    // The wide range is the filter's view of the maps; until now it was that of the maps
    // prepared last.
    if (nowe)
        przygotujMapy();
}

void TWykres3D::OdswiezMapy()
{
    przygotujMapy();
    RysujStatyczne();
    Rysuj();
}

void TWykres3D::OdbiorRamki(const ObrazRamkiBiezacej::DaneWykresuMapy& dane)
{
    const auto w = model_.OdbiorRamki(dane, isVisible());
    using D = MapaModel::WynikRamki::Dzialanie;
    switch (w.dzialanie) {
    case D::Komponuj:
        Rysuj();
        break;
    case D::KomponujIPrzygotuj:
        Rysuj();
        // The hint drives the "Ustaw" action and lights its button.
        model_.UstawPodpowiedz(przygotujMapy());
        break;
    case D::Historia:
        // History is drawn straight into the existing work picture, and only the strip is
        // repainted: with height 400 and a 40 px strip, rows 368 to 395.
        if (model_.TrybKursora() != 0 && uklad_.pasekHistorii > 0 && !roboczy_.isNull()) {
            QPainter p(&roboczy_);
            rysujHistorie(p);
            update(QRect(LewyPaska, height() - uklad_.pasekHistorii + 8, SzerokoscPaska(width()),
                         uklad_.pasekHistorii - 12));
        }
        break;
    case D::Nic:
        break;
    }
    // A moved cursor repaints the whole widget, and the grid's viewport if the grid is shown.
    if (w.kursorZmieniony) {
        update();
        if (siatka_ && siatka_->isVisible())
            siatka_->viewport()->update();
    }
}

void TWykres3D::TykObrotu()
{
    if (!model_.KrokObrotu()) {
        obrot_.stop();
        return;
    }
    RysujStatyczne();
    Rysuj();
}

void TWykres3D::TykWolny()
{
    // The hints box is a hidden child of the chart's parent, so it can only be made once a parent
    // exists.
    if (parentWidget() && !porady_) {
        porady_ = new QTextEdit(parentWidget());
        porady_->setReadOnly(true);
        porady_->setFrameStyle(QFrame::NoFrame);
        porady_->setFocusPolicy(Qt::NoFocus);
        porady_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        porady_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont f = porady_->font();
        f.setPointSize(10);
        porady_->setFont(f);
        porady_->hide();
    }
    // Focus goes back to the chart so the main window's keys keep reaching KeyDown.
    if (porady_ && porady_->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
        Rysuj();
    }
    if (model_.Brudny()) {
        // The flag is cleared before drawing so the next tick redraws only after a new change.
        model_.UstawBrudny(false);
        RysujStatyczne();
        Rysuj();
    }
    // symulator_ is fixed at construction, so the chart writes the fuel bit and the flat
    // multiplier on each tick only if the key existed then.
    if (symulator_)
        UstawieniaSymulatora::Zapisz(model_.BitPaliwa() ? 1 : 0, nastawa(AdresNastawy::MnoznikPlaski));
}

// ---------------------------------------------------------------- composition

void TWykres3D::Rysuj()
{
    // The busy flag stops nested composing and composing during destruction; a zero time range
    // leaves nothing to place.
    if (zajety_ || zakresX_ == 0)
        return;
    zajety_ = true;
    const int s63 = nastawa(AdresNastawy::Algorytm);
    // The static picture is rebuilt when its size differs from the widget's (at least 1×1), or
    // when the algorithm setting disagrees with the checked Standard or Orvo button.
    if (statyczny_.width() != std::max(width(), 1) || statyczny_.height() != std::max(height(), 1)
        || (s63 == 0 && !zazn(MapaModel::PrzStandard)) || (s63 == 1 && !zazn(MapaModel::PrzOrvo)))
        RysujStatyczne();
    // The working picture keeps its memory from frame to frame: a fresh 4 MB copy every frame
    // now and then meets pages the system has still to hand out, several times the cost of the copy.
    if (roboczy_.size() == statyczny_.size() && roboczy_.format() == statyczny_.format()
        && roboczy_.bytesPerLine() == statyczny_.bytesPerLine())
        std::memcpy(roboczy_.bits(), statyczny_.constBits(), static_cast<std::size_t>(statyczny_.sizeInBytes()));
    else
        roboczy_ = statyczny_.copy();
    {
        QPainter p(&roboczy_);
        czcionka(p, 8);
        p.setBrush(Qt::SolidPattern);
        // History goes in first so the view's layers paint over it.
        if (model_.TrybKursora() != 0 && uklad_.pasekHistorii > 0)
            rysujHistorie(p);
        switch (model_.AktualnyWidok()) {
        case MapaModel::Slupki:
            rysujSlupki(p, 3);
            rysujMnoznik(p, 0);
            break;
        case MapaModel::Wykres2D:
            rysujSlupki(p, 0);
            rysujPowierzchnie(p, 0, false);
            rysujPowierzchnie(p, 1, false);
            rysujMnoznik(p, 0);
            break;
        case MapaModel::Wykres3D:
            // With both surface buttons checked, one combined surface (map 2) is drawn instead of
            // two.
            if (zazn(7) && zazn(8)) {
                rysujPowierzchnie(p, 2, true);
            } else {
                if (zazn(7))
                    rysujPowierzchnie(p, 0, true);
                if (zazn(8))
                    rysujPowierzchnie(p, 1, true);
            }
            rysujKrawedzie3D(p);
            rysujMnoznik(p, 1);
            break;
        case MapaModel::Moc:
            rysujSlupki(p, 4);
            rysujMoc(p, 0);
            rysujMoc(p, 1);
            rysujMnoznik(p, 0);
            break;
        case MapaModel::Tabela:
            rysujTabeleMap(p);
            if (zazn(MapaModel::PrzMnoznik)) {
                rysujSlupki(p, 3);
                rysujMnoznik(p, 0);
            }
            break;
        case MapaModel::Korekty: {
            bool krzywe = false;
            // krzywe is true when any button from 14 to 20 is checked.
            for (int i = 14; i <= 20; ++i)
                krzywe = krzywe || zazn(i);
            if (zazn(MapaModel::PrzOdObrotow)) {
                // The per-RPM mode fills the grid widget instead of drawing correction curves.
                wypelnijSiatke();
                if (zazn(MapaModel::PrzTabela))
                    rysujTabeleMap(p);
            } else if (krzywe) {
                rysujKorekty(p);
            }
            break;
        }
        default:
            break;
        }
    }
    // The cursor is not part of the work picture; paintEvent draws it over the picture each time.
    model_.KursorZgaszony();
    update();
    zajety_ = false;
}

void TWykres3D::paintEvent(QPaintEvent*)
{
    // The first paint, or one after a size change not yet composed, builds the work picture before
    // showing it.
    if (roboczy_.isNull() || roboczy_.size() != size())
        Rysuj();
    QPainter p(this);
    p.drawImage(0, 0, roboczy_);
    rysujKursor(p);
}

void TWykres3D::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A new size changes the layout, so the static picture must be rebuilt before composing.
    RysujStatyczne();
    Rysuj();
}
