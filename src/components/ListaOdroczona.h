#pragma once

#include <QComboBox>

/// A drop-down list whose drop-down part (a window of its own with a list view, scrollers and
/// model connections) is built when the list first opens. QComboBox builds it at every change
/// of font or style, and each setting editor changes both before the window is first shown:
/// some eighty drop-down parts nobody had opened cost the window's start noticeably.
/// A font or style given meanwhile reaches the drop-down part and the size hint when the list
/// opens or its size hint is asked. Not for editable lists.
class ListaOdroczona : public QComboBox
{
public:
    using QComboBox::QComboBox;

    /// The height of the list's size hint, measured without building the drop-down part.
    int WysokoscPodpowiedzi() const;
    /// The drop-down part's least width, given to it when the list opens.
    void UstawSzerokoscRozwinietej(int szerokosc);

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* zdarzenie) override;

private:
    /// Hands the font and style changes kept back to QComboBox, which builds the drop-down part.
    void Dogon() const;

    mutable bool m_czekaStyl = false;
    mutable bool m_czekaCzcionka = false;
    int m_szerokoscRozwinietej = 0;
};
