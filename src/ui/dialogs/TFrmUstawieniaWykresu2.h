#pragma once

#include "KontrolkiKanalu.h"

#include <QFrame>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

/// One oscilloscope channel's row of the all-channels window: colour, visible, baseline position
/// and gain; every change reports to the main window with the row's live-parameter number.
class TFrmUstawieniaWykresu2 : public QFrame, public KontrolkiKanalu
{
public:
    static constexpr int Szerokosc = 493;
    static constexpr int Wysokosc = 41;

    explicit TFrmUstawieniaWykresu2(QWidget* parent = nullptr);

    QPushButton* pnlColor = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QSpinBox* cspinPozycja = nullptr;
    QSpinBox* cspinWzmocnienie = nullptr;
    QLineEdit* edtNazwa = nullptr;
};
