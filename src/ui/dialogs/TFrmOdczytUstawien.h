#pragma once

#include "PlikUstawien.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

/// The read-choice window of an opened settings file: send chosen blocks to the connected
/// controller (mode 0) or open the whole file in the program (mode 1).
class TFrmOdczytUstawien : public QDialog
{
public:
    static constexpr int TrybWysylka = 0;
    static constexpr int TrybProgram = 1;
    // Component texts.
    static constexpr int TagWyslij = 770;
    static constexpr int TagAnuluj = 771;
    static constexpr int TagCzytaj = 781;
    static constexpr int TagListyTrybow = 780;

    explicit TFrmOdczytUstawien(QWidget* owner = nullptr);

    /// Sets every caption from the component texts (by Tag), the confirm button's by the mode.
    void Tlumacz(const std::function<QString(int tag)>& tekstKomponentu);
    /// Selects the entry of mode m and sets the confirm caption and the choices; an unknown
    /// mode changes nothing.
    void UstawTryb(int m);
    WyborWysylki Wybor() const;

    void FormShow();
    void Button1Click();
    void Button2Click();
    void cbxTrybPracyChange();

    bool confirmed = false;
    int mode = 0;
    bool connected = false;

    QComboBox* cbxTrybPracy = nullptr;
    QLineEdit* Edit1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QCheckBox* wNastawy = nullptr;
    QCheckBox* wMapaB = nullptr;
    QCheckBox* wMapaGaz = nullptr;
    QCheckBox* wMnoznik3 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void changeEvent(QEvent* zdarzenie) override;

private:
    std::function<QString(int)> m_tekst;
};
