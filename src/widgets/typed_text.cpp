#include "widgets/typed_text.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace dajdor {
namespace {

// An application filter sees every event before its receiver and before the
// receiver's own filters, so no input of any kind is left out.
class TypedTextFilter : public QObject {
 public:
  static inline const QString kName = QStringLiteral("TypedTextFilter");

  explicit TypedTextFilter(QObject* parent) : QObject(parent) { setObjectName(kName); }
  void setRule(TypedTextRule rule) { rule_ = std::move(rule); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) return rewriteKey(watched, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::InputMethod) return rewriteCommit(watched, static_cast<QInputMethodEvent*>(event));
    return false;
  }

 private:
  // The key is delivered again with the rule's text; the rewritten copy passes
  // this filter unchanged, so it is delivered once.
  bool rewriteKey(QObject* receiver, QKeyEvent* key) {
    const QString text = rule_(key->text());
    if (text == key->text()) return false;
    QKeyEvent rewritten(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                        key->nativeModifiers(), text, key->isAutoRepeat(), key->count(), key->device());
    QCoreApplication::sendEvent(receiver, &rewritten);
    key->setAccepted(rewritten.isAccepted());
    return true;
  }

  bool rewriteCommit(QObject* receiver, QInputMethodEvent* input) {
    const QString commit = rule_(input->commitString());
    if (commit == input->commitString()) return false;
    QInputMethodEvent rewritten(input->preeditString(), input->attributes());
    rewritten.setCommitString(commit, input->replacementStart(), input->replacementLength());
    QCoreApplication::sendEvent(receiver, &rewritten);
    input->setAccepted(rewritten.isAccepted());
    return true;
  }

  TypedTextRule rule_;
};

}  // namespace

void rewriteTypedText(QApplication& app, TypedTextRule rule) {
  // One filter per application: setting the rule again replaces it.
  auto* filter = dynamic_cast<TypedTextFilter*>(
      app.findChild<QObject*>(TypedTextFilter::kName, Qt::FindDirectChildrenOnly));
  if (!filter) {
    filter = new TypedTextFilter(&app);
    app.installEventFilter(filter);
  }
  filter->setRule(rule ? std::move(rule) : [](const QString& text) { return text; });
}

}  // namespace dajdor
