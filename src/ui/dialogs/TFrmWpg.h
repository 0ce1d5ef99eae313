#pragma once

#include "GospodarzOkna.h"
#include "OknoUstawien.h"

#include <QPointer>
#include <array>
#include <optional>

class LTKontrolkaNastawy1;
class QFrame;
class QGroupBox;
class QLabel;

/// The gas-level indicator window: the sensor type, the four level thresholds beside their
/// lamps and the sensor voltage. It takes over the main window's sensor-type editor while open.
class TFrmWpg : public OknoUstawien
{
public:
    explicit TFrmWpg(QWidget* owner = nullptr);
    ~TFrmWpg() override;

    /// Colours of the lamps (0x00BBGGRR).
    static constexpr int Srebrny = 0xC0C0C0;
    static constexpr int Zielony = 0x8000;
    static constexpr int Czerwony = 255;
    /// The lamp colours of a level 1 to 5, from the reserve lamp up to lamp 4; nothing outside.
    static std::optional<std::array<int, 5>> KoloryLampek(int poziom);

    /// Fills the editors from copies of settings 16, 17, 18 and 19.
    void WczytajNastawy(const TNastawa& s16, const TNastawa& s17, const TNastawa& s18, const TNastawa& s19);
    void UstawPoziom(int poziom);
    void UstawNapiecie(double wolty);
    /// No sensor behind the window any more: every lamp silver and the voltage 0.
    void Spoczynek();

    /// The main window's links; OnKomunikat is the window's own closure.
    GospodarzOkna Gospodarz;
    TOnKomunikat OnKomunikat;

    /// E0 to E3 hold settings 19, 18, 17, 16; E4 setting 15.
    std::array<LTKontrolkaNastawy1*, 5> E{};
    QWidget* Panel2 = nullptr;
    QWidget* GridPanel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Panel1 = nullptr;
    /// ledRezerwa, ledPoziom1 .. ledPoziom4.
    std::array<QFrame*, 5> Lampki{};
    /// The lamp colours as last set (0x00BBGGRR), in the order of Lampki.
    std::array<int, 5> KoloryLampekTeraz{};
    /// How often the voltage text was written (repaints).
    int ZapisowNapiecia = 0;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void UstawKolor(std::size_t lampka, int kolor);

    double m_napiecie = 0.0;
    int m_poziom = 0;
    QPointer<LTKontrolkaNastawy1> m_edytorGlowny;
};
