#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

/// The vertical slider of the autocalibration panel: a value from -50 to 50 shown in tenths,
/// moved by dragging the thumb or with the Up and Down keys the main window passes on.
class TSuwak : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Minimum = -50;
    static constexpr int Maksimum = 50;

    /// Called after every change by the user or by UstawWartosc.
    std::function<void(TSuwak*)> OnZmiana;

    explicit TSuwak(QWidget* parent = nullptr);

    int Wartosc() const { return wartosc_; }
    void UstawWartosc(int wartosc);
    void UstawWlaczony(bool wlaczony);
    bool Wlaczony() const { return wlaczony_; }
    /// Keys from the main window; true when the slider took the key.
    bool KeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    /// Geometry of a slider of height h.
    static int DolToru(int h) { return h - 34; }
    static int DlugoscToru(int h) { return h - 58; }
    static int PozycjaSuwaka(int h, int wartosc);
    /// Value for a drag at y.
    static int WartoscZPozycji(int h, int y);
    /// The value text under the track.
    static QString Tekst(int wartosc);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void rysujStatyczne();
    void zmieniono();
    QColor kolor(int odcien) const;

    int wartosc_ = 0;
    bool wlaczony_ = true;
    bool ciagniecie_ = false;
    QImage statyczny_;
};
