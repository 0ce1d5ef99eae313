#pragma once

#include "GeometriaWykresu.h"
#include "MapaModel.h"
#include "PamiecKresek.h"
#include "Trend.h"
#include "WidzetObok.h"
#include "Zegar.h"

#include <QImage>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class EdytorKrzywej;

/// The map chart and editor of the maps page: draws what MapaModel holds through a static
/// picture (panel, axes, frames; rebuilt only on layout, view, button or range changes) and a
/// work picture composed from it on every paint, and edits points, curves and the correction
/// table with the mouse and the keys the main window passes on.
class TWykres3D : public QWidget
{
    Q_OBJECT
public:
    explicit TWykres3D(QWidget* parent = nullptr);
    ~TWykres3D() override;

    // Set-up by the owner.
    void UstawObraz(std::span<std::uint8_t> obraz) { model_.UstawObraz(obraz); }
    void UstawObraz(std::span<const std::uint8_t> obraz, ZmianyObrazu zmiany)
    {
        model_.UstawObraz(obraz, std::move(zmiany));
    }
    /// The owner callback; the chart itself is passed as the sender.
    void UstawOdbiorce(OnZdarzenieWykresu odbiorca, void* daneUzytkownika);
    void UstawTeksty(const std::array<QString, MapaModel::LiczbaTekstow>& teksty) { model_.UstawTeksty(teksty); }
    void UstawKolorBenzyny(int kolor) { model_.UstawKolorBenzyny(kolor); }
    void UstawKolorGazu(int kolor) { model_.UstawKolorGazu(kolor); }
    void UstawKolorRoznicy(int kolor) { model_.UstawKolorRoznicy(kolor); }
    void UstawTrybKursora(int tryb) { model_.UstawTrybKursora(tryb); }
    /// See MapaModel::UstawMapyOdczytane; maps just read are prepared at once, so the wide range
    /// the curve is next adjusted to is theirs.
    void UstawMapyOdczytane(bool odczytane);
    /// The connected controller's RPM-by-load table (columns, rows; 0 and 0 when unknown): the
    /// grid's cells outside it are shown as not editable.
    void UstawTabliceSterownika(int kolumny, int wiersze);
    MapaModel& Model() { return model_; }
    const MapaModel& Model() const { return model_; }

    // Operations of the maps page and the message handler.
    void UstawWidok(int widok);
    void OdswiezMapy();
    void OdbiorRamki(const ObrazRamkiBiezacej::DaneWykresuMapy& dane);
    /// The multiplier back to its default curve; the chart shows it at once.
    void UstawDomyslnyMnoznik();
    std::optional<int> ObliczWartoscPosrednia() const { return model_.ObliczWartoscPosrednia(); }
    int FlagiKorekt() const { return model_.FlagiKorekt(); }
    /// Keys from the main window while the maps page is active; true when the chart acted.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Drawing.
    void RysujStatyczne();
    void Rysuj();

    /// The rotation and the slow timer run on this clock from now on (the wall clock until then).
    void UstawZegar(Zegar& zegar);
    bool ObrotAktywny() const { return obrot_.isActive(); }

    // What the drawing decided, for the page and for tests.
    const QImage& ObrazRoboczy() const { return roboczy_; }
    const QImage& ObrazStatyczny() const { return statyczny_; }
    const GeometriaWykresu::Uklad& Uklad() const { return uklad_; }
    const GeometriaWykresu::Rzutowanie& Rzut() const { return rzut_; }
    int ZakresX() const { return zakresX_; }
    const std::vector<QPoint>& PunktyMnoznika() const { return punktyMnoznika_; }
    const std::vector<QPoint>& PunktyKorekty() const { return punktyKorekty_; }
    QTableWidget* SiatkaKorekcji() const { return siatka_; }
    QTextEdit* Porady() const { return porady_; }
    bool SzczegolyTabeli() const { return szczegoly_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void TykObrotu();
    void TykWolny();
    /// Keys of the correction grid (Ctrl/Alt with Up/Down); true when a cell changed.
    bool KeyDownSiatki(int key, Qt::KeyboardModifiers modifiers);
    int nastawa(int s) const;
    bool zazn(int i) const { return model_.Zaznaczony(i); }
    bool maFokus() const;
    void ustawCelObrotu(int x, int y);
    /// Prepares the maps; returns the mixture hint.
    int przygotujMapy();
    bool naciskKorekty(int x, int y, bool prawy);
    bool naciskMnoznika(int x, int y, bool prawy);
    /// A left click selects the curve's nearest point, a right one adds a point; (x, y) in the curve's units.
    void klikKrzywej(EdytorKrzywej& edytor, int x, int y, bool prawy);
    /// A key on the curve's points: beeps when refused, redraws when it acted.
    bool klawiszKrzywej(EdytorKrzywej& edytor, int key);

    // Static picture.
    void rysujPanel(QPainter& p);
    void rysujPorady(QPainter& p, const GeometriaWykresu::Panel& panel);
    void rysujOsiePlaskie(QPainter& p);
    void rysujNaglowkiTabeli(QPainter& p);
    void ustawSiatke();
    void rysujOsieKorekty(QPainter& p);
    void rysujRamke3D(QPainter& p);
    void rysujSciany3D(QPainter& p);
    /// The turn buttons in the top right corner, with the view's direction on them.
    void rysujPrzyciskiObrotu(QPainter& p);
    void rysujSkaleCzasu3D(QPainter& p);
    void rysujSkaleObciazenia3D(QPainter& p);
    void rysujSkaleObrotow3D(QPainter& p);
    void rysujSkaleMnoznika3D(QPainter& p);
    void rysujSkaleMieszanki(QPainter& p);

    // Work picture.
    void rysujKomorke(QPainter& p, int c, int r, const QString& tekst, int rodzaj);
    void rysujSlupki(QPainter& p, int tryb);
    void rysujPowierzchnie(QPainter& p, int mapa, bool trojwymiar);
    /// The trend line of the map's full-load values (map 0 petrol, 1 gas).
    void rysujPelneObciazenie(QPainter& p, int mapa, bool trojwymiar);
    void rysujMoc(QPainter& p, int mapa);
    void rysujKrawedzie3D(QPainter& p);
    void rysujMnoznik(QPainter& p, int tryb);
    void rysujWskaznikMieszanki(QPainter& p);
    void rysujTabeleMap(QPainter& p);
    void rysujKorekty(QPainter& p);
    void rysujHistorie(QPainter& p);
    void wypelnijSiatke();
    void rysujKursor(QPainter& p);
    /// The live operating point over the correction grid's cells.
    void rysujKursorSiatki(QPainter& p);
    /// The trend line of these points, worked out in the given place (one of the first four
    /// below) or remembered from the last frame there.
    const QPolygon& liniaTrendu(int miejsce, const std::vector<Trend::Punkt>& punkty, const Trend::Uklad& uklad);
    QPoint rz(double u, double v, double w) const { return rzut_.Rzutuj(u, v, w); }
    int mapa(int ktora, int c, int r) const;

    MapaModel model_;
    QImage statyczny_;
    QImage roboczy_;
    QTimer obrot_;
    QTimer wolny_;
    GeometriaWykresu::Uklad uklad_;
    GeometriaWykresu::Rzutowanie rzut_;
    int zakresX_ = 200;
    bool szerokiNarysowany_ = false;
    bool zajety_ = false;
    bool symulator_ = false;
    bool ciagnienie_ = false;
    bool szczegoly_ = false;
    bool uzbrojony_ = false;
    int skalaDol_ = -1, skalaWys_ = -1, wskaznikY_ = 0;
    bool skalaObecna_ = false;
    int historiaMaks_ = 52;
    std::vector<QPoint> punktyMnoznika_;
    int wybranyEkranowo_ = -1;
    std::vector<QPoint> punktyKorekty_;
    // The thick lines of the work picture, each in its own place of the memories below.
    enum MiejsceKreski {
        PelneObciazenieBenzyny,
        PelneObciazenieGazu,
        MocBenzyny,
        MocGazu,
        KreskaMnoznika,
        KreskaKorekty
    };
    struct PamiecTrendu
    {
        bool policzona = false;
        std::vector<Trend::Punkt> punkty;
        Trend::Uklad uklad;
        QPolygon linia;
    };
    std::array<PamiecTrendu, 4> trendy_;
    PamiecKresek kreski_;
    // Children of the chart's parent (its layout places them) that go with the chart; the parent
    // may free them first. The focus box goes before the grid.
    WidzetObok<QTableWidget> siatka_;
    WidzetObok<QTextEdit> porady_;
};
