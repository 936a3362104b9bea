# SPDX-License-Identifier: GPL-3.0-or-later
# The English reading aid's translations (src/topics/texts_en.tsv), built into
# the front-ends' common library as one string; editing the file reconfigures.
set(english_texts_tsv ${CMAKE_SOURCE_DIR}/src/topics/texts_en.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${english_texts_tsv})
file(READ ${english_texts_tsv} QUADRIX_ENGLISH_TEXTS)
set(QUADRIX_ENGLISH_TEXTS_CPP ${CMAKE_BINARY_DIR}/generated/english_texts_tsv.cpp)
configure_file(${CMAKE_CURRENT_LIST_DIR}/english_texts_tsv.cpp.in ${QUADRIX_ENGLISH_TEXTS_CPP} @ONLY)
