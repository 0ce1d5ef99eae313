#pragma once

#include <QFrame>
#include <functional>

class QLabel;

/// One status light of the side panel: a bevelled panel whose colour and caption show one of
/// 17 indexed states (connection, fuel state, ignition and the like).
class LTVisualStatusControl : public QFrame
{
public:
    explicit LTVisualStatusControl(QWidget* parent = nullptr);

    /// Colour by index (the status table), black or white text, and the caption.
    void UstawKolor(int indeks, const QString& tekst);
    /// State 0..4 shows index 0, 3, 7, 9 or 11 without caption; other states are only stored.
    void UstawStatus(int stan);

    int Stan() const { return m_stan; }
    /// The colour index shown, whose status text translation puts on the caption.
    int Indeks() const { return m_indeks; }
    /// Whether a colour was given since creation (the index before that is no state shown).
    bool Pokazany() const { return m_pokazany; }
    QString Napis() const;
    QColor KolorTla() const;
    QColor KolorCzcionki() const;

    /// The main window's reaction to a click (the operating-mode light switches to petrol).
    std::function<void()> OnClick;

    /// The height at which the caption shows whole in the light's font.
    int WysokoscNapisu() const;

protected:
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* zdarzenie) override;
    void changeEvent(QEvent* zdarzenie) override;

private:
    void DopasujNapis();
    int m_stan = 0;
    int m_indeks = 0;
    // Whether the colour of m_indeks is on the panel; before the first call it is the style's.
    bool m_pokazany = false;
    QLabel* m_napis = nullptr;
};
