#pragma once

#include <QString>
#include <QStringList>

class QWidget;

/// Whether what a window shows can be read whole: every text a user sees (labels, buttons,
/// check boxes, group titles, tabs, column headers, the window's caption) fits the room its
/// widget gives it, measured with the widget's own font against its contents rectangle.
namespace Czytelnosc {

/// Room a title bar takes beside its caption (icon and buttons), as a desktop draws it.
inline constexpr int MiejscePaskaTytulu = 130;

/// One text that does not fit, as "object: text (needs N px, has M px)".
/// Widgets named in the exceptions ("object" or "window/object") are left out.
QStringList ObcieteTeksty(QWidget* okno, const QStringList& wyjatki = {});

/// The caption of a window that its title bar would cut, or empty.
QString ObcietyPodpis(const QWidget* okno);

}  // namespace Czytelnosc
