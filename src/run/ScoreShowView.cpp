/*
 * Runs a label's rise and fade side by side in one tween sequence, whose completion detaches and
 * destroys the object. A clone is pointed at its own copy of the label.
 */
#include "run/ScoreShowView.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace gyro {

void ScoreShowView::onCloned(const platform::CloneMap& map) { m_Txt = map.remap(m_Txt); }

void ScoreShowView::start() {
    namespace tw = platform::tween;
    platform::Transform& t = transform();
    auto seq = tw::sequence(gameObject());
    seq.insert(0.2f, tw::moveLocalY(t, t.localPosition().y + 50.0f, 1.0f));
    // Without a label the rise still runs, so the object is still removed.
    if (platform::Text* label = m_Txt.get())
        seq.insert(0.2f, tw::to(
                             tw::Target(*label), [label] { return label->alpha(); }, [label](float a) { label->setAlpha(a); },
                             0.0f, 1.0f));
    seq.onComplete([this] {
        transform().setParent(nullptr, false);
        platform::destroy(&gameObject());
    });
}

}  // namespace gyro
