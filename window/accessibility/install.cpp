#include "window/accessibility/install.h"

#include <QAccessible>

#include "window/accessibility/factories.h"

namespace josephus {

// Qt keeps a factory only once, however often it is installed.
void InstallAccessibility() {
  using namespace accessibility;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  QAccessible::installFactory(&AnnouncerFactory);
#endif
  for (QAccessible::InterfaceFactory factory :
       {&LineEditFactory, &TextBoxFactory, &ListFactory, &ButtonFactory}) {
    QAccessible::installFactory(factory);
  }
}

}  // namespace josephus
