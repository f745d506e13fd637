#include "window/accessibility/install.h"

#include <QAccessible>

#include "window/accessibility/factories.h"
#include "window/qt_faults.h"

namespace josephus {

// Qt keeps a factory only once, however often it is installed.
void InstallAccessibility() {
  using namespace accessibility;
#if JOSEPHUS_QT_NO_ANNOUNCEMENT_EVENT
  QAccessible::installFactory(&AnnouncerFactory);
#endif
  for (QAccessible::InterfaceFactory factory :
       {&LineEditFactory, &TextBoxFactory, &ListFactory, &ButtonFactory, &ViewportFactory}) {
    QAccessible::installFactory(factory);
  }
}

}  // namespace josephus
