#pragma once

#include "KontrolkiKanalu.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

/// The settings of one oscilloscope channel, opened from a live display's marker: colour,
/// visible, baseline position and gain; every change reports to the main window at once.
class TFrmUstawieniaWykresu : public QDialog, public KontrolkiKanalu
{
public:
    explicit TFrmUstawieniaWykresu(QWidget* owner = nullptr);

    QPushButton* pnlColor = nullptr;
    QCheckBox* chbxWidoczny = nullptr;
    QSpinBox* edtPozycja = nullptr;
    QSpinBox* edtWzmocnienie = nullptr;
    QLineEdit* edtNazwaWykresu = nullptr;
    QPushButton* BitBtn1 = nullptr;
};
