// The keyword prompts are declared together with the keyword list editor.
#pragma once

#include "archives/keywordprompts.h"
