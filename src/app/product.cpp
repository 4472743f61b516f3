/*
 * Passes the host settings' vendor site on unchanged as the home page.
 */
#include "app/product.h"

#include "base/host_settings.h"

namespace gb {

std::string homePage() { return vendorSite(); }

}  // namespace gb
