#pragma once

#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <QtTest>
#include <algorithm>
#include <utility>

// Walks a shown window with Tab from its top left control and tells where the walk leaves the
// visual order (each step goes down, right along the same row, or to the top of a column to the
// right) or misses a control a user can reach.
namespace TabOrder {

inline QRect Place(QWidget* widget, QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

inline bool Follows(const QRect& previous, const QRect& next) {
    const bool sameRow = next.top() < previous.bottom() && next.bottom() > previous.top();
    if (sameRow) return next.left() > previous.left();
    return next.top() > previous.top() || next.left() >= previous.right();
}

inline QStringList Faults(QWidget* window) {
    QStringList faults;
    QWidgetList reachable;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            reachable << widget;
    if (reachable.isEmpty()) return {};
    QWidget* first = *std::min_element(reachable.begin(), reachable.end(), [&](auto* a, auto* b) {
        const QPoint pa = a->mapTo(window, QPoint(0, 0)), pb = b->mapTo(window, QPoint(0, 0));
        return std::make_pair(pa.y(), pa.x()) < std::make_pair(pb.y(), pb.x());
    });
    first->setFocus();
    QWidgetList visited{QApplication::focusWidget()};
    while (visited.size() <= reachable.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        if (!next || visited.contains(next) || !window->isAncestorOf(next)) break;
        const QRect from = Place(visited.last(), window);
        const QRect to = Place(next, window);
        if (!Follows(from, to))
            faults
                << QStringLiteral("%1 -> %2").arg(visited.last()->objectName(), next->objectName());
        visited << next;
    }
    for (QWidget* widget : reachable)
        if (!visited.contains(widget)) faults << widget->objectName() + QStringLiteral(" missed");
    return faults;
}

} // namespace TabOrder
