# Cipher keys of the files the program reads and writes. They are settings, not
# literals in the code: the values below are the ones our shipped data use.
set(QM_KEY_ENGINE_DATA "k7m2q9x4v1n8c3b6z5w0r2t7yh" CACHE STRING "Cipher key of the engine's data files (26 characters)")
set(QM_KEY_OPTIONS "p4d8s1f6g3h9j2l5a7e0u3" CACHE STRING "Cipher key of options.dat (22 characters)")
set(QM_KEY_PROFILES "u9r3e6w1q8t4y7i2" CACHE STRING "Cipher key of users.dat (16 characters)")
set(QM_KEY_RECORDS "o5i8u2y6t9r3e1w4" CACHE STRING "Cipher key of records.dat (16 characters)")
set(QM_KEY_HIGHSCORES "h2g7f4d9s3a8k1j" CACHE STRING "Cipher key of highscores.dat (15 characters)")
configure_file(${CMAKE_SOURCE_DIR}/cmake/config_keys.h.in ${CMAKE_BINARY_DIR}/generated/config_keys.h @ONLY)
