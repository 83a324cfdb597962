/*
 * Keeps both directions of the view tree in step: the parent's list and the child's back pointer
 * change together.
 */
#include "host/UIView.h"

#include <algorithm>

namespace host
{
UIView::UIView(const CGRect& frame) : m_frame(frame) {}

UIView::~UIView()
{
    // A child also held elsewhere outlives this view, and its unowned pointer would dangle.
    for (const std::shared_ptr<UIView>& child : m_subviews)
        child->m_pSuperview = nullptr;
}

void UIView::setFrame(const CGRect& frame)
{
    m_frame = frame;
}

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    if (!view || view.get() == this)
        return;
    // Held across the move: the old parent may hold the last reference.
    std::shared_ptr<UIView> keep = view;
    // A view sits under one parent at a time; adding it again to the same parent moves it to the
    // end.
    keep->removeFromSuperview();
    keep->m_pSuperview = this;
    m_subviews.push_back(std::move(keep));
}

void UIView::removeFromSuperview()
{
    UIView* parent = m_pSuperview;
    if (parent == nullptr)
        return;
    // Cleared before the erase, which may destroy this view.
    m_pSuperview = nullptr;
    auto& list = parent->m_subviews;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const std::shared_ptr<UIView>& child) { return child.get() == this; }),
               list.end());
}
} // namespace host
