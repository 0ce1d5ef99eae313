#include "PortSzeregowy.h"
