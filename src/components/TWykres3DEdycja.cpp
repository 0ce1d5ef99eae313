// Editing on the map chart: the mouse on the multiplier, the correction curves, the mixture scale
// and the buttons, and the keys for the multiplier, the curves and the correction grid.

#include "TWykres3D.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

using namespace GeometriaWykresu;

// ---------------------------------------------------------------- mouse

bool TWykres3D::naciskKorekty(int x, int y, bool prawy)
{
    const auto& u = uklad_;
    setFocus(Qt::MouseFocusReason);
    if (u.szerokosc == 0 || u.wysokosc == 0)
        return false;
    auto& k = model_.Korekcje();
    const int baza = model_.BazaZaznaczonejKrzywej();
    k.UstawBaze(baza);
    auto [X, Y] = PozycjaKorekty(x, y, u, baza == KrzyweKorekcji::BazaCisnienia);
    // A press in the margin or on the right edge would give a position off the curve's axis.
    X = std::clamp(X, KrzyweKorekcji::MinX(baza), KrzyweKorekcji::MaxX(baza));
    if (prawy) {
        for (int i = 1; i < KrzyweKorekcji::LiczbaPunktow; ++i)
            if (k.PunktKrzywej(i).y == 0) {
                k.UstawPunkt(i, {X, model_.Obraz().Korekcja(X)});
                k.UstawWybrany(i);
                model_.PrzeliczKorekte(i, 1);
                Rysuj();
                break;
            }
        return true;
    }
    std::vector<std::pair<int, PunktXY>> punkty;
    for (int i = 0; i < KrzyweKorekcji::LiczbaPunktow; ++i)
        if (const auto pt = k.PunktKrzywej(i); pt.y != 0)
            punkty.push_back({i, {pt.x, pt.y}});
    k.UstawWybrany(NajblizszyPunkt(punkty, X, Y));
    Rysuj();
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
    if (prawy) {
        for (int i = 1; i < KrzywaMnoznika::LiczbaPunktow - 1; ++i)
            if (const auto pt = mn.PunktKrzywej(i); pt.x == 0 || pt.y == 0) {
                mn.UstawPunkt(i, {X, model_.Obraz().Mnoznik2D(X)});
                mn.UstawWybrany(i);
                model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * i, 2, false);
                Rysuj();
                break;
            }
        return true;
    }
    std::vector<std::pair<int, PunktXY>> punkty;
    for (int i = 0; i < KrzywaMnoznika::LiczbaPunktow; ++i)
        if (const auto pt = mn.PunktKrzywej(i); pt.y != 0)
            punkty.push_back({i, {pt.x, pt.y}});
    mn.UstawWybrany(NajblizszyPunkt(punkty, X, Y));
    Rysuj();
    return true;
}

void TWykres3D::mousePressEvent(QMouseEvent* e)
{
    const int x = e->position().toPoint().x(), y = e->position().toPoint().y();
    const bool prawy = (e->buttons() & Qt::RightButton) || e->button() == Qt::RightButton;
    const auto& u = uklad_;
    const int widok = model_.AktualnyWidok();
    const int s63 = nastawa(63);
    const bool widokMnoznika = widok == 0 || widok == 1 || widok == 3 || (widok == 4 && zazn(MapaModel::PrzMnoznik));
    bool dalej = true;
    if (widok == MapaModel::Wykres3D && CelObrotu(x, y, width())) {
        ustawCelObrotu(x, y);
    } else if (skalaObecna_ && u.skalaX - 33 < x && x < u.skalaX + 33 && u.skalaDolOdn - u.skalaWysOdn < y && y < u.skalaDolOdn) {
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
        return klawiszKorekty(key);
    }
    if (widok <= 3 || (widok == 4 && zazn(MapaModel::PrzMnoznik))) {
        if (nastawa(63) == 1) {
            if (key != Qt::Key_Up && key != Qt::Key_Down)
                return false;
            model_.Mnoznik().ZmienY(key == Qt::Key_Up ? 1 : -1, model_.Szeroki());
            Rysuj();
            return true;
        }
        return klawiszMnoznika(key);
    }
    return false;
}

bool TWykres3D::klawiszKorekty(int key)
{
    auto& k = model_.Korekcje();
    const int baza = model_.BazaZaznaczonejKrzywej();
    k.UstawBaze(baza);
    const int kod = model_.KodZaznaczonejKrzywej();
    const int s = k.Wybrany();
    const auto pt = [&](int i) { return k.PunktKrzywej(i); };
    const int dolna = KrzyweKorekcji::MinX(baza), gorna = KrzyweKorekcji::MaxX(baza);
    const auto beep = [] { QApplication::beep(); };
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        if (s < 1) {
            beep();
            return true;
        }
        for (int i = s - 1; i >= 0; --i)
            if (pt(i).y != 0) {
                k.UstawWybrany(i);
                break;
            }
        break;
    case Qt::Key_PageDown:
    case Qt::Key_End:
        if (s > 6) {
            beep();
            return true;
        }
        for (int i = s + 1; i <= 7; ++i)
            if (pt(i).y != 0) {
                k.UstawWybrany(i);
                break;
            }
        break;
    case Qt::Key_Left: {
        if (s < 1 || s > 6 || pt(s).x <= dolna) {
            beep();
            return true;
        }
        int sasiad = -1;
        for (int i = 0; i <= s && sasiad < 0; ++i)
            if (pt(i).y != 0 && pt(i).x == pt(s).x - 1)
                sasiad = i;
        if (sasiad >= 0) {
            k.UstawWybrany(sasiad);
        } else {
            k.UstawPunkt(s, {pt(s).x - 1, pt(s).y});
            model_.PrzeliczKorekte(s, 1);
        }
        break;
    }
    case Qt::Key_Right: {
        if (s < 1 || s > 6 || pt(s).x >= gorna) {
            beep();
            return true;
        }
        int sasiad = -1;
        for (int i = 7; i >= s && sasiad < 0; --i)
            if (pt(i).y != 0 && pt(i).x == pt(s).x + 1)
                sasiad = i;
        if (sasiad >= 0) {
            k.UstawWybrany(sasiad);
        } else {
            k.UstawPunkt(s, {pt(s).x + 1, pt(s).y});
            model_.PrzeliczKorekte(s, 1);
        }
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        model_.ZmienKorekte(key == Qt::Key_Up ? 1 : -1);
        break;
    case Qt::Key_Insert: {
        int i = 1;
        while (i <= 7 && pt(i).y != 0)
            ++i;
        if (i > 6) {
            beep();
            return true;
        }
        int j = i;
        while (j < 7 && pt(j).y == 0)
            ++j;
        const int x = (pt(i - 1).x + pt(j).x) / 2;
        k.UstawPunkt(i, {x, model_.Obraz().Korekcja(x)});
        k.UstawWybrany(i);
        model_.PrzeliczKorekte(i, 1);
        break;
    }
    case Qt::Key_Delete:
        if (s < 1 || s > 6) {
            beep();
            return true;
        }
        k.UstawPunkt(s, {0, 0});
        k.PrzeliczKorekte(0, KrzyweKorekcji::LiczbaPunktow, kod);
        for (int i = s - 1; i >= 0; --i)
            if (pt(i).y != 0) {
                k.UstawWybrany(i);
                break;
            }
        break;
    default:
        return false;
    }
    Rysuj();
    return true;
}

bool TWykres3D::klawiszMnoznika(int key)
{
    auto& mn = model_.Mnoznik();
    const int s = mn.Wybrany();
    const auto pt = [&](int i) { return mn.PunktKrzywej(i); };
    const auto liczy = [&](int i) { return pt(i).y != 0 && pt(i).x <= zakresX_; };
    const auto beep = [] { QApplication::beep(); };
    const int ostatni = KrzywaMnoznika::LiczbaPunktow - 1;
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        if (s < 1) {
            beep();
            return true;
        }
        for (int i = s - 1; i >= 0; --i)
            if (liczy(i)) {
                mn.UstawWybrany(i);
                break;
            }
        break;
    case Qt::Key_PageDown:
    case Qt::Key_End:
        if (s > 14) {
            beep();
            return true;
        }
        for (int i = s + 1; i <= ostatni; ++i)
            if (liczy(i)) {
                mn.UstawWybrany(i);
                break;
            }
        break;
    case Qt::Key_Left: {
        if (!(s > 0 && s < ostatni && pt(s).x != 0)) {
            beep();
            return true;
        }
        int sasiad = -1;
        for (int i = 0; i <= s && sasiad < 0; ++i)
            if (pt(i).y != 0 && pt(i).x + 1 == pt(s).x)
                sasiad = i;
        if (sasiad >= 0) {
            mn.UstawWybrany(sasiad);
        } else {
            mn.UstawPunkt(s, {pt(s).x - 1, pt(s).y});
            model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * s, 1, false);
        }
        break;
    }
    case Qt::Key_Right: {
        if (!(s >= 1 && s <= 14 && pt(s).x <= zakresX_)) {
            beep();
            return true;
        }
        int sasiad = -1;
        for (int i = ostatni; i >= s && sasiad < 0; --i)
            if (pt(i).y != 0 && pt(i).x == pt(s).x + 1)
                sasiad = i;
        if (sasiad >= 0) {
            mn.UstawWybrany(sasiad);
        } else {
            mn.UstawPunkt(s, {pt(s).x + 1, pt(s).y});
            model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * s, 1, false);
        }
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down:
        model_.Mnoznik().ZmienY(key == Qt::Key_Up ? 1 : -1, model_.Szeroki());
        break;
    case Qt::Key_Insert: {
        int i = 1;
        while (i <= 14 && pt(i).x != 0 && pt(i).y != 0)
            ++i;
        int j = i;
        while (j <= 14 && !(pt(j).x != 0 && pt(j).y != 0))
            ++j;
        if (i == 1 && j == 15) {
            mn.UstawPunkt(1, {100, (pt(0).y + pt(ostatni).y) / 2});
            mn.UstawWybrany(1);
            model_.PrzeliczMnoznik(66, 2, true);
        } else if (i == j || s < 0 || i > 14) {
            // Without a selected point there is nothing to copy the new point from.
            beep();
            return true;
        } else {
            const int x = pt(s).x + 10 < pt(j).x ? pt(s).x + 10 : pt(s).x + 1;
            mn.UstawPunkt(i, {x, pt(s).y});
            mn.UstawWybrany(i);
            model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * i, 2, true);
        }
        break;
    }
    case Qt::Key_Delete:
        if (s < 1 || s > 14) {
            beep();
            return true;
        }
        mn.UstawPunkt(s, {0, 0});
        model_.PrzeliczMnoznik(KrzywaMnoznika::PierwszaNastawa + 2 * s, 2, true);
        for (int i = s - 1; i >= 0; --i)
            if (liczy(i)) {
                mn.UstawWybrany(i);
                break;
            }
        break;
    default:
        return false;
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
                obraz.UstawKomorke(ObrazWykresu::Siatka::KorekcjaObrotow, c, r, nowa);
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
