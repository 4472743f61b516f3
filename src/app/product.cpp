#include "app/product.h"

#include "app/host_settings.h"

namespace gb {

std::string homePage() { return vendorSite(); }

}  // namespace gb
