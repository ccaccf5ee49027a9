/* The file helpers Allegro leaves to each platform, on the POSIX files
 * emscripten gives (the game's images are preloaded into its in-memory
 * file system): whether a file may be opened, its size and time, the
 * working directory, and the directory search behind for_each_file_ex. */

#include <dirent.h>
#include <errno.h>
#include <fnmatch.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "allegro.h"
#include "allegro/internal/aintern.h"

/* _al_file_isok:
 *  Every name may be tried: the file system says no for itself.
 */
int _al_file_isok(AL_CONST char *filename)
{
   (void)filename;
   return TRUE;
}

/* estado:
 *  stat() of an Allegro file name; false (with allegro_errno set) when
 *  there is no such file.
 */
static int estado(AL_CONST char *filename, struct stat *s)
{
   char nome[1024];

   if (stat(uconvert(filename, U_CURRENT, nome, U_UTF8, sizeof(nome)), s) != 0) {
      *allegro_errno = errno;
      return FALSE;
   }
   return TRUE;
}

uint64_t _al_file_size_ex(AL_CONST char *filename)
{
   struct stat s;
   return estado(filename, &s) ? (uint64_t)s.st_size : 0;
}

time_t _al_file_time(AL_CONST char *filename)
{
   struct stat s;
   return estado(filename, &s) ? s.st_mtime : 0;
}

/* _al_getdcwd:
 *  The working directory (the browser has no drives), in Allegro's
 *  encoding; empty when it cannot be had.
 */
void _al_getdcwd(int drive, char *buf, int size)
{
   char nome[1024];

   (void)drive;
   if (getcwd(nome, sizeof(nome)))
      do_uconvert(nome, U_UTF8, buf, U_CURRENT, size);
   else
      usetc(buf, 0);
}

/* File names are UTF-8 here. */
void _al_detect_filename_encoding(void)
{
   set_filename_encoding(U_UTF8);
}

/* A search in progress: the directory, its path and the name pattern. */
struct busca {
   DIR *dir;
   char diretorio[1024];
   char padrao[1024];
   int atributos;
};

/* atributos_de:
 *  Allegro's attributes of a file: directory, read-only, hidden (a name
 *  starting with a dot, as on Unix).
 */
static int atributos_de(const char *nome, const struct stat *s)
{
   int a = 0;
   if (S_ISDIR(s->st_mode))
      a |= FA_DIREC;
   if (!(s->st_mode & S_IWUSR))
      a |= FA_RDONLY;
   if (nome[0] == '.')
      a |= FA_HIDDEN;
   return a;
}

/* al_findnext:
 *  The next entry matching the search's pattern and attributes: 0, or
 *  non-zero (errno ENOENT) at the end.
 */
int al_findnext(struct al_ffblk *info)
{
   struct busca *b = (struct busca *)info->ff_data;
   struct dirent *entrada;

   if (!b || !b->dir) {
      *allegro_errno = ENOENT;
      return -1;
   }
   while ((entrada = readdir(b->dir)) != NULL) {
      char caminho[2048];
      struct stat s;
      int a;

      if (fnmatch(b->padrao, entrada->d_name, 0) != 0)
         continue;
      if (strlen(b->diretorio) + strlen(entrada->d_name) + 1 >= sizeof(caminho))
         continue;
      strcpy(caminho, b->diretorio);
      strcat(caminho, entrada->d_name);
      if (stat(caminho, &s) != 0)
         continue;
      a = atributos_de(entrada->d_name, &s);
      /* Allegro's rule: an attribute of the file's that the caller did not
       * ask for leaves the file out. */
      if ((a & ~b->atributos) & (FA_DIREC | FA_HIDDEN | FA_SYSTEM))
         continue;
      info->attrib = a;
      info->time = s.st_mtime;
      info->size = s.st_size;
      do_uconvert(entrada->d_name, U_UTF8, info->name, U_CURRENT, sizeof(info->name));
      return 0;
   }
   *allegro_errno = ENOENT;
   return -1;
}

/* al_findfirst:
 *  Starts a search for pattern (a path whose last part may hold * and ?).
 */
int al_findfirst(AL_CONST char *pattern, struct al_ffblk *info, int attrib)
{
   struct busca *b;
   char caminho[1024];
   char *barra;

   info->ff_data = NULL;
   b = _AL_MALLOC(sizeof(struct busca));
   if (!b) {
      *allegro_errno = ENOMEM;
      return -1;
   }
   uconvert(pattern, U_CURRENT, caminho, U_UTF8, sizeof(caminho));
   barra = strrchr(caminho, '/');
   if (barra) {
      strcpy(b->padrao, barra + 1);
      barra[1] = 0;
      strcpy(b->diretorio, caminho);
   }
   else {
      strcpy(b->padrao, caminho);
      strcpy(b->diretorio, "./");
   }
   b->atributos = attrib;
   b->dir = opendir(b->diretorio);
   if (!b->dir) {
      *allegro_errno = (errno ? errno : ENOENT);
      _AL_FREE(b);
      return -1;
   }
   info->ff_data = b;
   if (al_findnext(info) != 0) {
      al_findclose(info);
      return -1;
   }
   return 0;
}

void al_findclose(struct al_ffblk *info)
{
   struct busca *b = (struct busca *)info->ff_data;

   if (b) {
      if (b->dir)
         closedir(b->dir);
      _AL_FREE(b);
      info->ff_data = NULL;
   }
}
