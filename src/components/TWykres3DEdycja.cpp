// Editing on the map chart: the mouse on the multiplier, the correction curves, the mixture scale
// and the buttons, and the keys for the multiplier, the curves and the correction grid.

#include "TWykres3D.h"

#include "AdresyNastaw.h"

#include "EdytorKrzywej.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

using namespace GeometriaWykresu;

namespace {

/// The correction curve of the checked curve button under the keys and the mouse.
class EdytorKorekty : public EdytorKrzywej
{
public:
    explicit EdytorKorekty(MapaModel& model) : EdytorKrzywej(model.Korekcje()), model_(model)
    {
        model.Korekcje().UstawBaze(model.BazaZaznaczonejKrzywej());
    }

protected:
    int dolnaX() const override { return KrzyweKorekcji::MinX(baza()); }
    int gornaX() const override { return KrzyweKorekcji::MaxX(baza()); }
    int ostatniDodawany() const override { return ostatni(); }
    int wartoscW(int x) const override { return model_.Obraz().Korekcja(x); }
    void przesunieto(int i) override { model_.PrzeliczKorekte(i, 1); }
    void dodano(int i) override { model_.PrzeliczKorekte(i, 1); }
    void usunieto(int) override { model_.PrzeliczKorekte(0, KrzyweKorekcji::LiczbaPunktow); }
    void zmienY(int krok) override { model_.ZmienKorekte(krok); }
    /// The new point halves the gap between the used points around the first empty slot.
    Wynik wstaw() override
    {
        const auto [i, j] = wolneMiejsce();
        if (i >= ostatni())
            return Wynik::Odmowa;
        const int x = (krzywa_.PunktKrzywej(i - 1).x + krzywa_.PunktKrzywej(j).x) / 2;
        krzywa_.UstawPunkt(i, {x, wartoscW(x)});
        krzywa_.UstawWybrany(i);
        model_.PrzeliczKorekte(i, 1);
        return Wynik::Wykonany;
    }

private:
    int baza() const { return model_.Korekcje().Baza(); }

    MapaModel& model_;
};

/// The multiplier curve under the keys and the mouse, on a time axis ending at `zakresX`.
class EdytorMnoznika : public EdytorKrzywej
{
public:
    EdytorMnoznika(MapaModel& model, int zakresX) : EdytorKrzywej(model.Mnoznik()), model_(model), zakresX_(zakresX) { }

protected:
    /// A point beyond the axis end is not walked to.
    bool liczy(int i) const override
    {
        const auto pt = krzywa_.PunktKrzywej(i);
        return pt.y != 0 && pt.x <= zakresX_;
    }
    int dolnaX() const override { return 0; }
    /// A point on the axis end may still step one beyond it; the recalculation then empties it.
    int gornaX() const override { return zakresX_ + 1; }
    int ostatniDodawany() const override { return ostatni() - 1; }
    int wartoscW(int x) const override { return model_.Obraz().Mnoznik2D(x); }
    void przesunieto(int i) override { model_.PrzeliczMnoznik(nastawaPunktu(i), 1, false); }
    void dodano(int i) override { model_.PrzeliczMnoznik(nastawaPunktu(i), 2, false); }
    void usunieto(int i) override { model_.PrzeliczMnoznik(nastawaPunktu(i), 2, true); }
    void zmienY(int krok) override { model_.Mnoznik().ZmienY(krok, model_.Szeroki()); }
    /// The first point between the ends goes to 10.0 ms at the ends' mean; a later one copies
    /// the selected point 1.0 ms (or 0.1 ms where that would pass the next point) further on.
    Wynik wstaw() override
    {
        const auto [i, j] = wolneMiejsce();
        const int s = krzywa_.Wybrany();
        const auto pt = [&](int k) { return krzywa_.PunktKrzywej(k); };
        if (i == 1 && j == ostatni()) {
            krzywa_.UstawPunkt(1, {PierwszyWstawionyX, (pt(0).y + pt(ostatni()).y) / 2});
            krzywa_.UstawWybrany(1);
            model_.PrzeliczMnoznik(nastawaPunktu(1), 2, true);
        } else if (i == j || s < 0 || i >= ostatni()) {
            // Without a selected point there is nothing to copy the new point from.
            return Wynik::Odmowa;
        } else {
            const int x = pt(s).x + 10 < pt(j).x ? pt(s).x + 10 : pt(s).x + 1;
            krzywa_.UstawPunkt(i, {x, pt(s).y});
            krzywa_.UstawWybrany(i);
            model_.PrzeliczMnoznik(nastawaPunktu(i), 2, true);
        }
        return Wynik::Wykonany;
    }

private:
    static constexpr int PierwszyWstawionyX = 100;
    static int nastawaPunktu(int i) { return KrzywaMnoznika::PierwszaNastawa + 2 * i; }

    MapaModel& model_;
    int zakresX_;
};

}  // namespace

// ---------------------------------------------------------------- mouse

bool TWykres3D::naciskKorekty(int x, int y, bool prawy)
{
    const auto& u = uklad_;
    setFocus(Qt::MouseFocusReason);
    if (u.szerokosc == 0 || u.wysokosc == 0)
        return false;
    EdytorKorekty edytor(model_);
    const int baza = model_.BazaZaznaczonejKrzywej();
    auto [X, Y] = PozycjaKorekty(x, y, u, baza == KrzyweKorekcji::BazaCisnienia);
    // A press in the margin or on the right edge would give a position off the curve's axis.
    X = std::clamp(X, KrzyweKorekcji::MinX(baza), KrzyweKorekcji::MaxX(baza));
    klikKrzywej(edytor, X, Y, prawy);
    return true;
}

bool TWykres3D::naciskMnoznika(int x, int y, bool prawy)
{
    const auto& u = uklad_;
    auto& mn = model_.Mnoznik();
    const int widok = model_.AktualnyWidok();
    if (widok == MapaModel::Wykres3D) {
        if (prawy)
            return true;
        setFocus(Qt::MouseFocusReason);
        std::vector<int> niepuste;
        for (int i = 0; i < KrzywaMnoznika::LiczbaPunktow; ++i)
            if (const auto pt = mn.PunktKrzywej(i); pt.x != 0 || pt.y != 0)
                niepuste.push_back(i);
        int wybrany = -1;
        for (std::size_t j = 0; j < punktyMnoznika_.size(); ++j)
            if (std::abs(x - punktyMnoznika_[j].x()) < 6 && std::abs(y - punktyMnoznika_[j].y()) < 6) {
                wybrany = j < niepuste.size() ? niepuste[j] : -1;
                break;
            }
        mn.UstawWybrany(wybrany);
        Rysuj();
        return true;
    }
    setFocus(Qt::MouseFocusReason);
    if (u.szerokosc == 0 || u.wysokosc == 0)
        return false;
    auto [X, Y] = PozycjaMnoznika(x, y, u, zakresX_);
    // The margin beside the plot would give a time outside the axis; keep it on the axis.
    X = std::clamp(X, 0, zakresX_);
    EdytorMnoznika edytor(model_, zakresX_);
    klikKrzywej(edytor, X, Y, prawy);
    return true;
}

void TWykres3D::klikKrzywej(EdytorKrzywej& edytor, int x, int y, bool prawy)
{
    if (prawy) {
        if (edytor.DodajPunkt(x))
            Rysuj();
        return;
    }
    edytor.WybierzNajblizszy(x, y);
    Rysuj();
}

void TWykres3D::mousePressEvent(QMouseEvent* e)
{
    const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
    const bool prawy = (e->buttons() & Qt::RightButton) || e->button() == Qt::RightButton;
    const auto& u = uklad_;
    const int widok = model_.AktualnyWidok();
    const int s63 = nastawa(AdresNastawy::Algorytm);
    const bool widokMnoznika = widok == 0 || widok == 1 || widok == 3 || (widok == 4 && zazn(MapaModel::PrzMnoznik));
    bool dalej = true;
    if (widok == MapaModel::Wykres3D && CelObrotu(x, y, width())) {
        ustawCelObrotu(x, y);
    } else if (skalaObecna_ && u.skalaX - 33 < x && x < u.skalaX + 33 && u.skalaDolOdn - u.skalaWysOdn < y
               && y < u.skalaDolOdn) {
        setFocus(Qt::MouseFocusReason);
        if (std::abs(x - u.skalaX) < 14 && std::abs(y - wskaznikY_) < 7)
            ciagnienie_ = true;
    } else if (widok == MapaModel::Korekty && !zazn(MapaModel::PrzOdObrotow) && model_.BazaZaznaczonejKrzywej() != 0
               && u.lewy <= x && x <= u.lewy + u.szerokosc && u.dol - u.wysokosc <= y && y <= u.dol) {
        dalej = naciskKorekty(x, y, prawy);
    } else if (s63 == 0 && widokMnoznika && u.lewy - 5 <= x && x <= u.lewy + u.szerokosc + 5
               && u.dol - u.wysokosc - 5 <= y && y <= u.dol + 5) {
        dalej = naciskMnoznika(x, y, prawy);
    } else if (s63 == 0 && widok == MapaModel::Wykres3D && !prawy) {
        dalej = naciskMnoznika(x, y, prawy);
    }
    if (!dalej)
        return;
    if (model_.Kliknij(x, y)) {
        if (model_.ObrotWlaczony())
            obrot_.start();
        else
            obrot_.stop();
        RysujStatyczne();
        Rysuj();
    }
}

void TWykres3D::mouseMoveEvent(QMouseEvent* e)
{
    const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
    if (ciagnienie_) {
        model_.UstawMnoznik(MnoznikZeSkali(y, skalaDol_, skalaWys_));
        Rysuj();
    } else if (model_.AktualnyWidok() == MapaModel::Wykres3D && (e->buttons() & Qt::LeftButton)) {
        ustawCelObrotu(x, y);
    }
}

void TWykres3D::mouseReleaseEvent(QMouseEvent*)
{
    ciagnienie_ = false;
}

// ---------------------------------------------------------------- keys

bool TWykres3D::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (!isVisible() || !maFokus())
        return false;
    if (key == Qt::Key_1) {
        szczegoly_ = uzbrojony_ ? !szczegoly_ : false;
        if (modifiers & Qt::ControlModifier)
            uzbrojony_ = true;
        Rysuj();
        return true;
    }
    uzbrojony_ = false;
    const int widok = model_.AktualnyWidok();
    if (widok == MapaModel::Korekty) {
        if (zazn(MapaModel::PrzOdObrotow) || model_.BazaZaznaczonejKrzywej() == 0)
            return false;
        EdytorKorekty edytor(model_);
        return klawiszKrzywej(edytor, key);
    }
    if (widok <= 3 || (widok == 4 && zazn(MapaModel::PrzMnoznik))) {
        if (nastawa(AdresNastawy::Algorytm) == 1) {
            if (key != Qt::Key_Up && key != Qt::Key_Down)
                return false;
            model_.Mnoznik().ZmienY(key == Qt::Key_Up ? 1 : -1, model_.Szeroki());
            Rysuj();
            return true;
        }
        EdytorMnoznika edytor(model_, zakresX_);
        return klawiszKrzywej(edytor, key);
    }
    return false;
}

bool TWykres3D::klawiszKrzywej(EdytorKrzywej& edytor, int key)
{
    switch (edytor.Klawisz(key)) {
    case EdytorKrzywej::Wynik::Obcy:
        return false;
    case EdytorKrzywej::Wynik::Odmowa:
        QApplication::beep();
        return true;
    case EdytorKrzywej::Wynik::Wykonany:
        break;
    }
    Rysuj();
    return true;
}

bool TWykres3D::KeyDownSiatki(int key, Qt::KeyboardModifiers modifiers)
{
    if (!siatka_ || (key != Qt::Key_Up && key != Qt::Key_Down))
        return false;
    const bool ctrl = modifiers & Qt::ControlModifier, alt = modifiers & Qt::AltModifier;
    if (!ctrl && !alt)
        return false;
    const int rows = Wiersze;
    // The selection's data cells: the header row and column carry only labels, and a
    // selection made of several ranges (Ctrl+click) counts with every range.
    QList<QTableWidgetSelectionRange> zakresy;
    if (alt) {
        zakresy.append(QTableWidgetSelectionRange(1, 1, rows, Kolumny));
    } else {
        zakresy = siatka_->selectedRanges();
        if (zakresy.isEmpty())
            zakresy.append(QTableWidgetSelectionRange(siatka_->currentRow(), siatka_->currentColumn(),
                                                      siatka_->currentRow(), siatka_->currentColumn()));
    }
    auto& obraz = model_.Obraz();
    std::vector<bool> zmienione(static_cast<std::size_t>(Kolumny * rows), false);
    int pierwsza = -1, ostatnia = -1;
    // Only the controller's own cells are edited and reported: the rest of the grid lies
    // outside its table.
    const int kolumnySterownika = model_.KolumnyTablicySterownika() > 0 ? model_.KolumnyTablicySterownika() : Kolumny;
    const int wierszeSterownika = model_.WierszeTablicySterownika() > 0 ? model_.WierszeTablicySterownika() : rows;
    for (const auto& z : zakresy) {
        const int left = std::max(z.leftColumn(), 1), right = std::min(z.rightColumn(), kolumnySterownika);
        const int top = std::max(z.topRow(), rows - wierszeSterownika + 1), bottom = std::min(z.bottomRow(), rows);
        if (left > right || top > bottom)
            continue;
        // Cells are numbered column after column with "rows" cells per column.
        const int od = (left - 1) * rows + (rows - bottom), doKomorki = (right - 1) * rows + (rows - top);
        pierwsza = pierwsza < 0 ? od : std::min(pierwsza, od);
        ostatnia = std::max(ostatnia, doKomorki);
        for (int gc = left; gc <= right; ++gc)
            for (int gr = top; gr <= bottom; ++gr) {
                const int c = gc - 1, r = rows - gr;
                auto&& zmieniona = zmienione[static_cast<std::size_t>(c * rows + r)];
                if (zmieniona)
                    continue;  // ranges that overlap change a cell once
                const int v = obraz.Komorka(ObrazWykresu::Siatka::KorekcjaObrotow, c, r);
                int nowa = v;
                if (key == Qt::Key_Up && v < 150)
                    nowa = v + 1;
                else if (key == Qt::Key_Down && v > 50)
                    nowa = v - 1;
                if (nowa == v)
                    continue;
                obraz.UstawKorekcjeObrotow(c, r, nowa);
                if (auto* it = siatka_->item(gr, gc)) {
                    it->setText(QString::number(nowa - 100));
                    it->setBackground(QColor::fromRgb(KolorKomorkiKorekty(nowa)));
                }
                zmieniona = true;
            }
    }
    if (std::none_of(zmienione.begin(), zmienione.end(), [](bool b) { return b; }))
        return pierwsza >= 0;
    // Alt reports its run like a selection, over every cell of the table: a fixed count of 256
    // would end in the eleventh column and leave the cells behind it changed on screen only.
    obraz.Powiadom(ZdarzenieWykresu::KomorkiKorekcjiObrotow, pierwsza, ostatnia - pierwsza + 1);
    return true;
}

bool TWykres3D::eventFilter(QObject* obiekt, QEvent* zdarzenie)
{
    if (obiekt == siatka_ && zdarzenie->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(zdarzenie);
        if (KeyDownSiatki(k->key(), k->modifiers()))
            return true;
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}
