#pragma once

#include "TOnKomunikat.h"

#include <QDialog>
#include <array>

class QPushButton;
class QScrollArea;
class QLabel;
class TFrmUstawieniaWykresu2;

/// The oscilloscope's all-channels settings window: one row per channel, and a button that
/// restores every channel's defaults after a question.
class TFrmUstawieniaWykresow : public QDialog
{
public:
    static constexpr int LiczbaWierszy = 30;

    explicit TFrmUstawieniaWykresow(QWidget* owner = nullptr);

    /// Reports to the main window's message handler.
    TOnKomunikat OnKomunikat;
    /// The reset question and its caption, set by the main window before showing.
    QString pytanie;
    QString tytulPytania;

    TFrmUstawieniaWykresu2* Wiersz(int i) const { return m_wiersze[static_cast<std::size_t>(i)]; }

    void FormCreate();
    /// After a question, the channels' defaults back and the window closed.
    void PrzywrocDomyslneKanaly();

    QLabel* pnlNaglowek = nullptr;
    QScrollArea* scrbx = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent* zdarzenie) override;

private:
    void DopasujWysokosc();

    QWidget* m_wnetrze = nullptr;
    std::array<TFrmUstawieniaWykresu2*, LiczbaWierszy> m_wiersze{};
};
