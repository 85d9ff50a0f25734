# shellcheck shell=bash
# The credits shown in the documentation's pictures, with written "\n" line breaks: a CMake cache
# value cannot hold a real one.
documentation_credits() {
  printf '%s' 'Desenvolvido pela equipe Ventrel\n\nTodos os direitos reservados.\n\nSuporte:\nsuporte@ventrel.example\n+55 (11) 0000-0000'
}
