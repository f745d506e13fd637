#include "window/accessibility/install.h"

#include <QAccessible>

#include "window/accessibility/factories.h"

namespace josephus {

// Qt keeps a factory only once, however often it is installed.
void InstallAccessibility() {
  using namespace accessibility;
  for (QAccessible::InterfaceFactory factory :
       {&AnnouncerFactory, &LineEditFactory, &TextBoxFactory, &ListFactory, &ButtonFactory}) {
    QAccessible::installFactory(factory);
  }
}

}  // namespace josephus
