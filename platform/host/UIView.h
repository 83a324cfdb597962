// A rectangle of the host's headless screen with subviews. Nothing is drawn: a view keeps its
// frame, bounds, hidden flag and children so that controllers can build their view trees as
// on the phone. The superview holds its subviews; a subview knows its superview unowned.
#pragma once

#include <memory>
#include <vector>

#include "host/UIGeometry.h"
#include "host/UIResponder.h"

namespace host
{
class UIView : public UIResponder
{
public:
    UIView() = default;
    explicit UIView(const CGRect& frame);
    ~UIView() override;

    const CGRect& frame() const { return m_frame; }
    // The bounds follow the frame's size with the origin at 0, 0.
    void setFrame(const CGRect& frame);
    CGRect bounds() const { return CGRect{{0.0, 0.0}, m_frame.size}; }

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    // Takes a reference; a view already under another parent moves here.
    void addSubview(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_subviews; }
    UIView* superview() const { return m_pSuperview; }

private:
    CGRect m_frame;
    bool m_hidden = false;
    std::vector<std::shared_ptr<UIView>> m_subviews;
    UIView* m_pSuperview = nullptr;
};
} // namespace host
